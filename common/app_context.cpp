#include "common/app_context.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

char ApplicationContext::decimalChar() const
{
    return DecimalSeparator == "," ? ',' : '.';
}

char ApplicationContext::groupingChar() const
{
    return decimalChar() == ',' ? '.' : ',';
}

ApplicationContext& AppContext()
{
    static ApplicationContext context;
    return context;
}

std::string DecimalSeparatorFromLocale()
{
    // Read the user's numeric locale without disturbing the process locale.
    const char* name = nullptr;
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) {
            name = v;
            break;
        }
    }
    bool comma = false;
    if (name) {
        locale_t loc = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
        if (loc) {
            const char* point = nl_langinfo_l(RADIXCHAR, loc);
            if (point && std::strcmp(point, ",") == 0)
                comma = true;
            freelocale(loc);
        }
    }
    return comma ? "," : ".";
}
