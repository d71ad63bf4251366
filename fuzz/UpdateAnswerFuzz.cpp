// Any bytes as the update server's answer (and the installed patch index, read the same way) and as
// a random-name word list: an answer is refused or read; every patch name kept is a plain file name
// of the download folder, and the index written from it reads back to the same patches. A word list
// always gives a name.
#include <string>

#include "FuzzSupport.h"
#include "engine/math/Random.h"
#include "services/nickname/NicknameLibrary.h"
#include "services/update/PatchIndex.h"

using namespace Vantor::Update;
using Vantor::Data::Json::JObject;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    if (const JObjectRef answer = JObject::OptParse(text)) {
        const PatchIndex index = PatchIndex::FromJObject(answer, 6);
        (void)MainPakIndex::FromJObject(answer);
        for (const auto& [name, patch] : index.Patches())
            if (!IsSafePatchName(name)) Fuzz::Fail("an unsafe patch name was kept: " + name);
        const PatchIndex again = PatchIndex::FromJObject(JObject::Parse(index.ToJsonText()), 6);
        if (again.Patches().size() != index.Patches().size()) Fuzz::Fail("the index does not read back");
        auto a = again.Patches().begin();
        for (const auto& [name, patch] : index.Patches()) {
            if (a->first != name || a->second.MD5 != patch.MD5 || a->second.Version != patch.Version)
                Fuzz::Fail("the patch " + name + " does not read back");
            ++a;
        }
    }
    Engine::RandomGenerator random(1);
    (void)Vantor::NicknameLibrary(text).Random(random);
    return 0;
}
