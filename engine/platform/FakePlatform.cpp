/*
 * Files each address under opened or refused by the verdict of IsWebAddress, and returns that
 * verdict.
 */
#include "engine/platform/FakePlatform.h"

namespace Engine {

bool FakeUrlOpener::Open(const std::string& url)
{
    if (!IsWebAddress(url)) {
        refused.push_back(url);
        return false;
    }
    opened.push_back(url);
    return true;
}

}
