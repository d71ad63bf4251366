// Any bytes as what a client sent the local test servers: the request parser refuses it with a
// status or reads it whole, and form bodies decode into fields that encode and decode to themselves.
#include <string>

#include "FuzzSupport.h"
#include "engine/net/FormEncoding.h"
#include "tools/http/HttpServer.h"

using namespace VantorTools;
using Engine::FormEncoding;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view input = Fuzz::Text(data, size);

    // The server's own steps, as it runs them on a request received whole.
    std::size_t headEnd = 0, bodyStart = 0;
    if (HttpRequestWire::FindHeadEnd(input, headEnd, bodyStart)) {
        if (bodyStart > input.size() || headEnd >= bodyStart) Fuzz::Fail("the head ends outside the input");
        HttpRequest request;
        if (auto f = HttpRequestWire::ParseHead(input.substr(0, headEnd + 1), request)) {
            if (f->status < 400 || f->message.empty()) Fuzz::Fail("a refusal without an error status");
        } else {
            if (request.path.empty() || request.path.front() != '/') Fuzz::Fail("a request without a path");
            std::size_t length = 0;
            if (!HttpRequestWire::BodyLength(request, 1 << 20, length)) {
                const std::string_view body = input.substr(bodyStart);
                HttpRequestWire::SetBody(request, std::string(body.substr(0, std::min(length, body.size()))));
                (void)request.Field("uid");
                (void)request.HasField("pack");
            }
        }
    }

    const Engine::FormFields fields = FormEncoding::Decode(input);
    if (FormEncoding::Decode(FormEncoding::Encode(fields)) != fields) Fuzz::Fail("form fields changed on a round trip");
    if (FormEncoding::Unescape(FormEncoding::Escape(input)) != input) Fuzz::Fail("a text changed on a round trip");
    return 0;
}
