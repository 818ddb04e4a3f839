/*
 * Makes a copy of a system font that claims another family name, and writes a fontconfig
 * configuration that finds it. The constructor reads the source font, passes its bytes through
 * renamed() and stores the result, then writes the configuration pointing at that folder. The
 * helpers above it read and write the big-endian numbers that font files use.
 */
#include "common/HostileFonts.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace testing_support {

namespace {

// The bytes pass through uint8_t because char may be signed; 0xFF would otherwise widen to -1 and
// spoil the high byte.
std::uint16_t u16(const std::string& b, std::size_t at) {
    if (at + 2 > b.size())
        throw std::runtime_error("renamed: the font is cut short");
    return static_cast<std::uint16_t>((std::uint8_t(b[at]) << 8) | std::uint8_t(b[at + 1]));
}

// Overwrites four bytes in place without a bounds check; the caller must have made sure that they
// exist.
void put32(std::string& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
}

void append16(std::string& b, std::uint32_t v) {
    b.push_back(char((v >> 8) & 0xFF));
    b.push_back(char(v & 0xFF));
}

// UTF-16 big-endian of an ASCII text.
std::string utf16(const std::string& text) {
    std::string out;
    for (const char c : text) {
        out.push_back('\0');
        out.push_back(c);
    }
    return out;
}

// A naming table of Windows Unicode English records only: family, style, full name, PostScript name.
std::string namingTable(const std::string& family) {
    const std::vector<std::pair<std::uint16_t, std::string>> names{
        {1, utf16(family)}, {2, utf16("Regular")}, {4, utf16(family)}, {6, utf16(family)}};
    std::string table;
    append16(table, 0);
    append16(table, static_cast<std::uint32_t>(names.size()));
    append16(table, static_cast<std::uint32_t>(6 + 12 * names.size()));
    std::string strings;
    for (const auto& [id, text] : names) {
        append16(table, 3);     // platform: Windows
        append16(table, 1);     // encoding: Unicode BMP
        append16(table, 0x409); // language: English (United States)
        append16(table, id);
        // Length and offset count bytes, not characters, and the offset runs from the start of the
        // string area: for "Arial" the family takes 10 bytes at 0, and "Regular" 14 bytes at 10.
        append16(table, static_cast<std::uint32_t>(text.size()));
        append16(table, static_cast<std::uint32_t>(strings.size()));
        strings += text;
    }
    return table + strings;
}

} // namespace

std::string HostileFonts::renamed(const std::string& bytes, const std::string& family) {
    if (bytes.size() < 12)
        throw std::runtime_error("renamed: not a font");
    // The table count sits at byte 4 of the 12-byte header; the 16-byte directory records follow
    // it directly.
    const std::uint16_t tables = u16(bytes, 4);
    std::string out = bytes;
    for (std::uint16_t i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * std::size_t(i);
        if (record + 16 > out.size())
            throw std::runtime_error("renamed: the table directory is cut short");
        if (out.compare(record, 4, "name") != 0)
            continue;
        // The new table goes at the end (4-byte aligned); the old one stays unused where it is.
        while (out.size() % 4 != 0)
            out.push_back('\0');
        const std::string table = namingTable(family);
        // Bytes 8 and 12 of a record hold the table's offset and length. The offset is the padded
        // size before the table is appended, so these writes must come before the append.
        put32(out, record + 8, static_cast<std::uint32_t>(out.size()));
        put32(out, record + 12, static_cast<std::uint32_t>(table.size()));
        out += table;
        return out;
    }
    throw std::runtime_error("renamed: the font has no naming table");
}

HostileFonts::HostileFonts(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "fonts");
    font_ = folder / "fonts" / "HostileArial.ttf";
    std::ifstream in(kSource, std::ios::binary);
    if (!in)
        throw std::runtime_error(std::string("HostileFonts: ") + kSource + " is missing");
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The stream is a temporary, so the file is flushed and closed by the end of this statement.
    std::ofstream(font_, std::ios::binary) << renamed(bytes, kFamily);

    config_ = folder / "fonts.conf";
    std::ofstream conf(config_);
    // The system's configuration is included first, so its fonts stay available. The cache lies in
    // the test's own folder. Prepending with strong binding puts "Arial" ahead of the family that
    // was asked for.
    conf << R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>)" << (folder / "fonts").string()
         << R"(</dir>
  <cachedir>)"
         << (folder / "cache").string() << R"(</cachedir>
  <match target="pattern">
    <test name="family"><string>sans-serif</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>Arial</string></edit>
  </match>
  <match target="pattern">
    <test name="family"><string>Roboto</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>Arial</string></edit>
  </match>
</fontconfig>
)";
}

} // namespace testing_support
