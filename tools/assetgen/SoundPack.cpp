/*
 * Synthesises short sounds from sines, envelopes and seeded noise and packs each as WAV bytes.
 * build walks trackSounds, looks up the maker for each name, lets it fill a sample list through
 * render and hands that list to wav. Makers that use noise prepare the whole noise list first and
 * step through it with a captured counter, so they depend on render calling their function once
 * per sample, in order.
 */
#include "assetgen/SoundPack.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>

namespace assetgen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A fixed stream of noise in −1 to 1.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double next() {
        // Unsigned arithmetic wraps at 32 bits, which keeps the sequence well defined and the same
        // for a given seed.
        state_ = state_ * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^23 give 0 to just under 2, and taking 1 off centres that
        // on zero. The dropped low bits are the least random ones in a generator of this type.
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1;
    }

private:
    std::uint32_t state_;
};

// seconds long, each sample from the time in seconds.
std::vector<double> render(double seconds, const std::function<double(double)>& at) {
    // The count is rounded down: 0.75 seconds makes 16537 samples, not 16537.5. The noise makers
    // size their lists with the same product, so their counters stay within the list.
    const auto count = static_cast<std::size_t>(seconds * SoundPack::RATE);
    std::vector<double> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = at(static_cast<double>(i) / SoundPack::RATE);
    return samples;
}

// Rises over attack seconds, then falls off with the time constant.
double envelope(double t, double attack, double decay) {
    // Silence before zero lets callers delay a sound by passing a shifted time, as cheer does with
    // t - 0.2.
    if (t < 0)
        return 0;
    // The max holds the exponential at 1 during the attack, so the two parts meet at full level.
    // With the bell's 0.005 and 0.35, the level has dropped to about 0.37 at 0.355 seconds.
    return (t < attack ? t / attack : 1) * std::exp(-std::max(0.0, t - attack) / decay);
}

// The noise smoothed by a one-pole filter: the higher the factor, the duller.
std::vector<double> dullNoise(std::size_t count, std::uint32_t seed, double factor) {
    Noise noise(seed);
    std::vector<double> out(count);
    double held = 0;
    for (double& sample : out) {
        // The two weights add up to 1, so the result stays within the range of the noise itself. A
        // factor of 0.7 keeps 70% of the last value and takes in 30% of the new one.
        held = held * factor + noise.next() * (1 - factor);
        sample = held;
    }
    return out;
}

std::vector<double> birds() {
    // Three chirps rising from 2.4 to 4 kHz, the last one higher.
    const double starts[] = {0.0, 0.22, 0.48};
    return render(0.75, [&](double t) {
        double sum = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const double local = t - starts[k];
            if (local < 0 || local > 0.12)
                continue;
            const double from = 2400 + 300 * static_cast<double>(k);
            // Phase is the integral of the frequency, hence the half in front of the squared term.
            // The pitch climbs 13000 Hz per second, so in 0.12 seconds the first chirp goes from
            // 2400 to 3960 Hz.
            const double phase = kTwoPi * (from * local + 0.5 * 13000 * local * local);
            // The half sine is zero at both ends of the chirp, which avoids a click where it
            // starts and stops.
            sum += std::sin(phase) * std::sin(std::numbers::pi * local / 0.12);
        }
        return 0.35 * sum;
    });
}

std::vector<double> bell() {
    return render(1.2, [](double t) {
        // 2376 Hz is 2.7 times the base and not a whole multiple, which lends the tone its
        // metallic ring. The weights add up to 1.95, so after the 0.25 below the peak stays under
        // 0.5.
        const double partials = std::sin(kTwoPi * 880 * t) + 0.5 * std::sin(kTwoPi * 1760 * t) +
                                0.3 * std::sin(kTwoPi * 2376 * t) + 0.15 * std::sin(kTwoPi * 3520 * t);
        return 0.25 * partials * envelope(t, 0.005, 0.35);
    });
}

std::vector<double> hammer() {
    // Three knocks: a dull thud under a click of noise.
    const auto noise = dullNoise(static_cast<std::size_t>(0.8 * SoundPack::RATE), 7, 0.3);
    const double starts[] = {0.0, 0.26, 0.52};
    std::size_t i = 0;
    return render(0.8, [&](double t) {
        double sum = 0;
        for (const double start : starts) {
            const double local = t - start;
            if (local < 0)
                continue;
            sum += std::sin(kTwoPi * 170 * local) * envelope(local, 0.002, 0.05) +
                   noise[i] * envelope(local, 0.001, 0.015);
        }
        // Advances once per sample and not once per knock: knocks that overlap share one noise
        // value, and stepping inside the loop would run past the end of the list.
        ++i;
        return 0.5 * sum;
    });
}

std::vector<double> splash() {
    const auto noise = dullNoise(static_cast<std::size_t>(0.9 * SoundPack::RATE), 11, 0.55);
    std::size_t i = 0;
    return render(0.9, [&](double t) { return 0.9 * noise[i++] * envelope(t, 0.03, 0.22); });
}

std::vector<double> cheer() {
    // A crowd's murmur swelling, with a rising call over it.
    const auto noise = dullNoise(static_cast<std::size_t>(1.2 * SoundPack::RATE), 23, 0.7);
    std::size_t i = 0;
    return render(1.2, [&](double t) {
        const double swell = std::sin(std::numbers::pi * t / 1.2);
        // The loudness flutters between 0.6 and 1 nine times a second.
        const double murmur = noise[i++] * (0.8 + 0.2 * std::sin(kTwoPi * 9 * t));
        // The pitch is 440 + 220t, so the call enters at 484 Hz after 0.2 seconds and reaches 704
        // Hz at the end.
        const double call = std::sin(kTwoPi * (440 * t + 0.5 * 220 * t * t)) * envelope(t - 0.2, 0.05, 0.4);
        return swell * (0.9 * murmur + 0.15 * call);
    });
}

std::vector<double> waves() {
    const auto noise = dullNoise(static_cast<std::size_t>(1.6 * SoundPack::RATE), 31, 0.85);
    std::size_t i = 0;
    return render(1.6, [&](double t) {
        // Squaring the half sine makes the wave swell and ebb gently, with its peak at 0.8
        // seconds.
        const double swell = std::pow(std::sin(std::numbers::pi * t / 1.6), 2);
        // Heavy smoothing leaves the noise quiet, so it is raised by 1.6; wav clips whatever
        // passes 1.
        return 1.6 * noise[i++] * swell;
    });
}

std::vector<double> horn() {
    return render(1.0, [](double t) {
        double reed = 0;
        // Odd harmonics weighted by 1/h are the start of a square wave's series, which gives a
        // hollow, reedy tone.
        for (int h = 1; h <= 7; h += 2)
            reed += std::sin(kTwoPi * 196 * h * t) / h;
        // The lowest of three lines makes a ramp up over 0.06 seconds, a level stretch and a ramp
        // down over the last 0.2: at 0.9 seconds the level is 0.5.
        const double shape = std::min({1.0, t / 0.06, (1.0 - t) / 0.2});
        return 0.3 * reed * std::max(0.0, shape);
    });
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // RIFF numbers go low byte first: 22050 is 0x5622 and is written as 22 56 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    // Copies exactly four characters and no terminator, so a shorter tag needs padding, as in "fmt
    // ".
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

std::vector<std::uint8_t> SoundPack::wav(const std::vector<double>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is the 44-byte header less 8,
    // plus the data. One second of sound has 44100 data bytes and gets 44136 here.
    putU32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    // The format chunk is 16 bytes long: PCM, one channel, sample rate, bytes per second, bytes
    // per frame and bits per sample. The byte rate and frame size must change together with the
    // sample width or channel count.
    putU32(out, 16);
    putU16(out, 1);
    putU16(out, 1);
    putU32(out, RATE);
    putU32(out, RATE * 2);
    putU16(out, 2);
    putU16(out, 16);
    putTag(out, "data");
    putU32(out, dataBytes);
    for (const double sample : samples) {
        const double clipped = std::clamp(sample, -1.0, 1.0);
        // Scaling by 32767 keeps both extremes within 16 bits, and the cast to unsigned preserves
        // the bit pattern of negative samples.
        putU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clipped * 32767))));
    }
    return out;
}

const std::vector<std::string>& SoundPack::trackSounds() {
    static const std::vector<std::string> names{"bell", "birds", "cheer", "hammer", "horn", "splash", "waves"};
    return names;
}

SoundPack::Files SoundPack::build() {
    // A name added to trackSounds needs an entry here too, or build throws.
    const std::map<std::string, std::function<std::vector<double>()>> makers{
        {"bell", bell}, {"birds", birds},   {"cheer", cheer}, {"hammer", hammer},
        {"horn", horn}, {"splash", splash}, {"waves", waves}};
    Files files;
    for (const std::string& name : trackSounds()) {
        const auto maker = makers.find(name);
        if (maker == makers.end())
            throw std::logic_error("SoundPack: no sound made for " + name);
        files["sounds/track/" + name + ".mp3"] = wav(maker->second());
    }
    return files;
}

} // namespace assetgen
