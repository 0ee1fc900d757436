#pragma once
// One HTTP request: GET or POST, with form values, and the completion to run on the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/HttpResponse.h"

namespace eng {

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    // http:// or https:// (an address without a scheme is taken as http).
    std::string url;
    // GET: appended to the URL as its query string; POST: the form body
    // (application/x-www-form-urlencoded). Names and values are escaped here; a query already
    // written into the URL is sent as it stands.
    std::vector<std::pair<std::string, std::string>> values;
    std::function<void(const HttpResponse&)> onComplete;
    // When set, the completion is dropped if the owner is gone by the time it would run.
    std::optional<std::weak_ptr<const void>> owner;

    template <class T>
    void setOwner(const std::shared_ptr<T>& o) {
        owner = std::weak_ptr<const void>(std::static_pointer_cast<const void>(o));
    }
};

}  // namespace eng
