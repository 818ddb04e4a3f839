#include "devserver/InstallSource.h"

#include "devserver/ApiError.h"
#include "devserver/BodyLimit.h"
#include "devserver/JsonInput.h"
#include "devserver/Loopback.h"
#include "runtime/classic/HtmlText.h"

#include <httplib.h>

namespace devserver {

namespace {

void answer(httplib::Response& res, InstallSource::Reply reply) {
    res.status = reply.status;
    res.set_content(std::move(reply.body), reply.contentType.c_str());
}

} // namespace

void InstallSource::attach(httplib::Server& http, bool testMode, std::size_t maxBodyBytes) {
    http.Get("/en/mobile/tracked.php", [this](const httplib::Request& req, httplib::Response& res) {
        answer(res, page(req.get_param_value("app"), req.get_param_value("id"), req.get_param_value("os")));
    });
    if (!testMode)
        return;
    http.Post("/_test/tracked/source",
              BodyLimit::reading(maxBodyBytes,
                                 [this](const httplib::Request& req, const std::string& body, httplib::Response& res) {
                                     if (!Loopback::is(req.remote_addr)) {
                                         res.status = 404;
                                         return;
                                     }
                                     Json value;
                                     try {
                                         value = JsonInput::parse(body, "body");
                                     } catch (const ApiError&) {
                                     }
                                     answer(res, setSource(value));
                                 }));
    http.Get("/_test/tracked/requests", [this](const httplib::Request& req, httplib::Response& res) {
        if (!Loopback::is(req.remote_addr)) {
            res.status = 404;
            return;
        }
        res.set_content(requestsText(), "application/json");
    });
}

InstallSource::Reply InstallSource::page(const std::string& app, const std::string& id, const std::string& os) {
    std::lock_guard lock(mutex_);
    requests_.push_back(Json{{"app", app}, {"id", id}, {"os", os}});
    if (requests_.size() > maxLoggedRequests)
        requests_.pop_front();
    if (app.empty() || id.empty())
        return {400, "<html><body>app and id are needed</body></html>"};
    const auto found = sources_.find(id);
    const std::string& source = found == sources_.end() ? std::string(DEFAULT_SOURCE) : found->second;
    return {200, "<!DOCTYPE html>\n<html><head><title>" + rt::classic::HtmlText::escape(source) +
                     "</title></head><body></body></html>"};
}

InstallSource::Reply InstallSource::setSource(const Json& body) {
    if (!body.is_object() || !body.contains("id") || !body["id"].is_string() || !body.contains("source") ||
        !body["source"].is_string())
        return {400, R"({"error":"id and source texts are needed"})", "application/json"};
    std::lock_guard lock(mutex_);
    sources_[body["id"].get<std::string>()] = body["source"].get<std::string>();
    return {200, "{}", "application/json"};
}

InstallSource::Json InstallSource::requests() {
    std::lock_guard lock(mutex_);
    return Json(std::vector<Json>(requests_.begin(), requests_.end()));
}

std::string InstallSource::requestsText() {
    return requests().dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace devserver
