// rep_picker.cpp: the representative pickers' list (see rep_picker.h).
#include "debko/salesorg/rep_picker.h"

#include "debko/dict/salesorg.h"

namespace debko {

suite::ListWindow rep_picker_window(std::string procedure, std::string caption, std::string format,
                                    std::string hidden_field, std::array<std::string, 3> sort_texts,
                                    const suite::RightsList* rights) {
    suite::ListWindow w;
    w.procedure = std::move(procedure);
    w.caption = std::move(caption);
    w.table = &ARSALESREP;
    w.format = std::move(format);
    w.columns = {{"ARS5:SalesRepID"}, {"ARS5:Name_"}, {"ARS5:SpvID"}};
    w.carried = {std::move(hidden_field)};
    w.joins = {{&ARSALESREPDTL, {{"ARS6:SalesRepID", "ARS5:SalesRepID"}}}};
    // No default: a detail row whose Blocked holds no value is not offered.
    w.filter = "ARS6.\"Blocked\" = 0";
    w.sorts = {
        {sort_texts[0], "ARS5:SalesRepID"}, {sort_texts[1], "ARS5:Name_"}, {sort_texts[2], "ARS5:SpvID"}};
    w.rights = rights;
    return w;
}

}  // namespace debko
