/*
 * Works out the number characters and the user's locale names from the environment; AppContext
 * hands every caller the same function-local static context.
 */
#include "common/app_context.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

char ApplicationContext::decimalChar() const
{
    // Any separator other than exactly "," yields '.'.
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
    bool comma = false;
    // A separate locale object is built and freed, so the process locale stays as it is; if it
    // cannot be created the answer is ".".
    locale_t loc = newlocale(LC_NUMERIC_MASK, UserLocaleName("LC_NUMERIC").c_str(), static_cast<locale_t>(nullptr));
    if (loc) {
        const char* point = nl_langinfo_l(RADIXCHAR, loc);
        comma = point && std::strcmp(point, ",") == 0;
        freelocale(loc);
    }
    return comma ? "," : ".";
}

std::string UserLocaleName(const char* category)
{
    // The first non-empty variable wins; an empty value counts as unset.
    for (const char* var : {"LC_ALL", category, "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v)
            return v;
    }
    return "C";
}
