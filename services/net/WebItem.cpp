/*
 * Builds outgoing calls and writes JSON text; WebManager joins the ToJson texts into its pack and
 * fills an item's content through JsonText.
 */
#include "services/net/WebItem.h"

namespace GameClient {

using namespace Vantor::Data::Json;

WebItem::WebItem(std::string module, std::string action, JRef<JArray> parameters,
                 std::function<void(WebItem&)> callback)
    : A(std::move(action)),
      P(parameters ? std::move(parameters) : JArray::New()),
      M(std::move(module)),
      Callback(std::move(callback)) {}

std::string WebItem::ToJson() const {
    JsonWriter w;
    w.WriteObjectStart();
    w.WritePropertyName("A");
    w.Write(A);
    w.WritePropertyName("P");
    // P is a public field and can be set to null after the constructor has swapped a null for an
    // empty array; such an item still goes out with [].
    if (P)
        P->Write(w);
    else {
        w.WriteArrayStart();
        w.WriteArrayEnd();
    }
    w.WritePropertyName("M");
    w.Write(M);
    w.WriteObjectEnd();
    return w.ToString();
}

std::string JsonText(const JRef<JToken>& token) {
    if (!token) return "null";
    JsonWriter w;
    w.SetValidate(false);  // a plain value on its own is valid JSON text too
    token->Write(w);
    return w.ToString();
}

}  // namespace GameClient
