#pragma once
// A scene component that shows the random-name library at work: when it starts it draws one name in
// the current language.
#include <string>

#include "engine/core/MonoBehaviour.h"

namespace Vantor {

class NickNameTester : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(NickNameTester, Engine::MonoBehaviour, "Vantor.NickNameTester")
public:
    // The last name drawn.
    std::string Name;

    void Start() override;

    static void Reflect(Engine::TypeBuilder<NickNameTester>& t) { t.Field("Name", &NickNameTester::Name); }
};

}  // namespace Vantor
