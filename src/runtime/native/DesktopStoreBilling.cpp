#include "runtime/native/DesktopStoreBilling.h"

#include "runtime/loop/Loop.h"
#include "runtime/native/Settings.h"

#include <nlohmann/json.hpp>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rt {

namespace {

struct PkeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyDeleter>;

std::string base64(const unsigned char* data, std::size_t size) {
    std::string out(4 * ((size + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return out;
}

bool unbase64(const std::string& text, std::string& out) {
    if (text.empty() || text.size() % 4 != 0)
        return false;
    out.assign(3 * text.size() / 4, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0)
        return false;
    std::size_t size = static_cast<std::size_t>(n);
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i)
        --size;
    out.resize(size);
    return true;
}

Pkey readPrivate(const std::string& pem) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
    return Pkey(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

// A PEM public key, or the bare base64 of its DER form.
Pkey readPublic(const std::string& text) {
    if (text.find("-----BEGIN") != std::string::npos) {
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())),
                                                      BIO_free);
        return Pkey(bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    }
    std::string der;
    if (!unbase64(text, der))
        return nullptr;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
    return Pkey(d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size())));
}

std::string sign(EVP_PKEY* key, const std::string& message) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::size_t size = 0;
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size()) != 1)
        return {};
    std::string signature(size, '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1)
        return {};
    signature.resize(size);
    return base64(reinterpret_cast<const unsigned char*>(signature.data()), signature.size());
}

bool verify(EVP_PKEY* key, const std::string& message, const std::string& signatureBase64) {
    std::string signature;
    if (!key || !unbase64(signatureBase64, signature))
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    return ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key) == 1 &&
           EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

std::string randomHex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("billing: no random source");
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : raw) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("billingPrivateKey: cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

struct DesktopStoreBilling::Keys {
    Pkey privateKey;
    Pkey storeKey; // given at set-up
};

DesktopStoreBilling::Options DesktopStoreBilling::fromSettings() {
    const Settings& settings = Settings::shared();
    Options options;
    if (const auto catalogue = settings.get("billingCatalogue")) {
        const auto json = nlohmann::json::parse(*catalogue, nullptr, false);
        if (!json.is_array())
            throw std::runtime_error("billingCatalogue: not a JSON list");
        for (const auto& entry : json) {
            if (!entry.is_object() || !entry.value("id", nlohmann::json()).is_string())
                throw std::runtime_error("billingCatalogue: an entry without an id");
            options.catalogue.push_back({entry["id"].get<std::string>(), entry.value("currency", std::string("USD")),
                                         entry.value("price", 0.0), entry.value("localizedPrice", std::string())});
        }
    }
    if (const auto key = settings.get("billingPrivateKey"))
        options.privateKeyPem = readFile(*key);
    options.packageName = settings.get("billingPackage", options.packageName);
    options.accountId = settings.get("billingAccount", "");
    const std::string confirm = settings.get("billingConfirm", "ask");
    if (confirm == "accept")
        options.confirm = Confirm::Accept;
    else if (confirm == "cancel")
        options.confirm = Confirm::Cancel;
    else if (confirm != "ask")
        throw std::runtime_error("billingConfirm: \"ask\", \"accept\" or \"cancel\"");
    return options;
}

DesktopStoreBilling::DesktopStoreBilling(Options options)
    : options_(std::move(options)), keys_(std::make_unique<Keys>()) {
    if (!options_.privateKeyPem.empty()) {
        keys_->privateKey = readPrivate(options_.privateKeyPem);
        if (!keys_->privateKey)
            throw std::runtime_error("billing: the private key does not parse");
    }
}

DesktopStoreBilling::~DesktopStoreBilling() = default;

std::string DesktopStoreBilling::publicKeyOf(const std::string& privateKeyPem) {
    Pkey key = readPrivate(privateKeyPem);
    if (!key)
        throw std::runtime_error("billing: the private key does not parse");
    unsigned char* der = nullptr;
    const int size = i2d_PUBKEY(key.get(), &der);
    if (size <= 0)
        throw std::runtime_error("billing: the public key cannot be written");
    std::string out = base64(der, static_cast<std::size_t>(size));
    OPENSSL_free(der);
    return out;
}

void DesktopStoreBilling::later(std::function<void()> step) {
    std::weak_ptr<int> life = life_;
    Loop::current().setTimeout(0, [life, step = std::move(step)] {
        if (!life.expired())
            step();
    });
}

const StoreBilling::Product* DesktopStoreBilling::product(const std::string& productId) const {
    for (const Product& p : options_.catalogue) {
        if (p.productId == productId)
            return &p;
    }
    return nullptr;
}

bool DesktopStoreBilling::setup(const std::string& publicKey) {
    Pkey key = readPublic(publicKey);
    const bool ok = key != nullptr;
    if (ok)
        keys_->storeKey = std::move(key);
    setUp_ = ok;
    later([this, ok] {
        SetupResult result;
        result.ok = ok;
        if (!ok)
            result.failure = {CODE_SETUP, "payment.invalidStoreKey", {}, {}};
        setupAnswered.dispatch(result);
    });
    return true;
}

void DesktopStoreBilling::queryProducts(const std::vector<std::string>& productIds) {
    later([this, productIds] {
        std::vector<Product> found;
        std::vector<std::string> invalid;
        for (const std::string& id : productIds) {
            if (const Product* p = product(id))
                found.push_back(*p);
            else
                invalid.push_back(id);
        }
        if (!invalid.empty())
            invalidProducts.dispatch(invalid);
        productsAnswered.dispatch(found);
    });
}

StoreBilling::Purchase DesktopStoreBilling::makePurchase(const std::string& productId, const std::string& accountId) {
    using namespace std::chrono;
    const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::string orderId = "GPA." + randomHex(8);
    const std::string token = randomHex(16);
    const nlohmann::ordered_json record = {{"orderId", orderId},     {"appId", options_.packageName},
                                           {"productId", productId}, {"purchaseTime", now},
                                           {"purchaseToken", token}, {"accountId", accountId}};
    Purchase purchase;
    purchase.productId = productId;
    purchase.state = PurchaseState::Purchased;
    purchase.transactionId = orderId;
    purchase.receipt = orderId;
    purchase.signedData = record.dump();
    purchase.signature = keys_->privateKey ? sign(keys_->privateKey.get(), purchase.signedData) : std::string();
    return purchase;
}

void DesktopStoreBilling::purchase(const std::string& productId, int quantity, const std::string& accountId) {
    const std::string account = accountId.empty() ? options_.accountId : accountId;
    later([this, productId, quantity, account] {
        if (!setUp_)
            return purchaseFailed.dispatch({"-1", "payment.notSetUp", {}, productId});
        const Product* sold = product(productId);
        if (quantity != 1 || !sold)
            return purchaseFailed.dispatch({CODE_UNAVAILABLE, "payment.itemUnavailable", {}, productId});
        if (ownedIds_.count(productId))
            return purchaseFailed.dispatch({CODE_ALREADY_OWNED, "payment.alreadyOwned", {}, productId});
        if (options_.confirm == Confirm::Cancel)
            return purchaseFailed.dispatch({CODE_CANCELLED, "payment.cancelled", {}, productId});
        if (options_.confirm == Confirm::Accept || !sheet_)
            return deliver(productId, account);
        std::weak_ptr<int> life = life_;
        auto answered = std::make_shared<bool>(false);
        auto answer = [this, life, answered, productId, account](bool yes) {
            if (life.expired() || *answered)
                return;
            *answered = true;
            // The store answers as a loop event of its own, whenever the sheet closed.
            later([this, yes, productId, account] {
                if (yes)
                    deliver(productId, account);
                else
                    purchaseFailed.dispatch({CODE_CANCELLED, "payment.cancelled", {}, productId});
            });
        };
        try {
            sheet_(*sold, answer);
        } catch (...) {
            // A sheet that cannot be shown sells nothing.
            answer(false);
        }
    });
}

void DesktopStoreBilling::deliver(const std::string& productId, const std::string& account) {
    // Sold while the sheet was up: the first purchase holds it.
    if (ownedIds_.count(productId))
        return purchaseFailed.dispatch({CODE_ALREADY_OWNED, "payment.alreadyOwned", {}, productId});
    Purchase bought = makePurchase(productId, account);
    // The store's extension checks each purchase against the key it was set up with.
    if (!verify(keys_->storeKey.get(), bought.signedData, bought.signature))
        return purchaseFailed.dispatch({CODE_VERIFICATION, "payment.invalidSignature", {}, productId});
    ownedPurchases_[productId] = bought;
    ownedIds_.insert(productId);
    purchasesUpdated.dispatch(std::vector<Purchase>{bought});
}

void DesktopStoreBilling::finishPurchase(const Purchase& /*purchase*/) {
    ++finished_;
}

void DesktopStoreBilling::queryPurchases() {
    later([this] {
        std::vector<Purchase> held;
        for (const auto& [id, purchase] : ownedPurchases_)
            held.push_back(purchase);
        purchasesUpdated.dispatch(held);
    });
}

void DesktopStoreBilling::consume(const std::string& productId) {
    later([this, productId] {
        if (!ownedIds_.erase(productId))
            return consumeFailed.dispatch({CODE_NOT_OWNED, "payment.notOwned", {}, {}});
        ownedPurchases_.erase(productId);
        consumed.dispatch(productId);
    });
}

} // namespace rt
