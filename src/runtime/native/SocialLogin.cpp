/*
 * Keeps the process-wide login extension in one static slot; shared() creates the base when the
 * slot is empty, so setting null resets it.
 */
#include "runtime/native/SocialLogin.h"

namespace rt {

namespace {

std::shared_ptr<SocialLogin>& sharedSlot() {
    static std::shared_ptr<SocialLogin> login;
    return login;
}

} // namespace

std::shared_ptr<SocialLogin> SocialLogin::shared() {
    auto& login = sharedSlot();
    if (!login)
        login = std::make_shared<SocialLogin>();
    return login;
}

void SocialLogin::setShared(std::shared_ptr<SocialLogin> login) {
    sharedSlot() = std::move(login);
}

} // namespace rt
