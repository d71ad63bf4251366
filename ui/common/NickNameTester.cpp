/*
 * Fills Name once, at start, from a library built for that draw.
 */
#include "ui/common/NickNameTester.h"

#include "services/nickname/NicknameLibrary.h"

namespace Vantor {

void NickNameTester::Start() { Name = NicknameLibrary().Random(); }

}  // namespace Vantor
