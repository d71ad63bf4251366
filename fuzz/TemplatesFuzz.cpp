// Any bytes as an object template or a scene file: the reader refuses what it cannot build with an
// error, and what it builds can be instantiated and destroyed.
#include <string>

#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/FieldValue.h"
#include "engine/resources/TemplateReader.h"

using namespace Engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    Runtime::Reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text(Fuzz::Text(data, size));
    Value desc;
    std::string error;
    if (!detail::ParseJsonText(text, desc, error, "fuzz input")) {
        if (error.empty()) Fuzz::Fail("a refused text without an error");
        return 0;
    }
    if (GameObject* root = detail::BuildTemplate(desc, "fuzz input")) Instantiate(root);
    (void)detail::BuildSceneObjects(desc, "fuzz input");
    Runtime::RunFrame();
    Runtime::Reset();
    return 0;
}
