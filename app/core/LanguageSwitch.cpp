#include "LanguageSwitch.h"

LanguageSwitch* LanguageSwitch::Instance()
{
    static LanguageSwitch* instance = new LanguageSwitch;
    return instance;
}
