// A list box kept as wide as its longest entry, followed through the changes
// of its entries: one by one, several at once, taken out, renamed, cleared.

#include "UiTestSupport.h"

#include "runtime/ui/GridColumns.h"

#include <QComboBox>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Runs one list of changes over a combo box and, after each, compares the box's minimum width with
// the larger of its declared width and its own size hint. Each step pairs a change with the words
// a failure prints. The steps build on one another, so their order matters.
struct Step {
    const char* what;
    std::function<void(QComboBox&)> apply;
};

TEST(ListWidth, FollowsItsEntriesAsTheyComeAndGo)
{
    uitest::app();
    const QString longest = QStringLiteral("TODAS LAS UNIDADES OPERATIVAS DE LA SUCURSAL");
    // `longest` is captured by reference, so it has to outlive the steps.
    const std::vector<Step> steps = {
        {"a short entry", [](QComboBox& b) { b.addItem(QStringLiteral("NORTE")); }},
        {"the longest", [&](QComboBox& b) { b.addItem(longest); }},
        {"a narrower one after it", [](QComboBox& b) { b.addItem(QStringLiteral("SUR")); }},
        {"several at once, one wider", [](QComboBox& b) {
             // Gives NORTE, CENTRO, the "Y MAS" text, ESTE, `longest`, SUR: the widest lands at
             // index 2, which the next step removes.
             b.insertItems(1, {QStringLiteral("CENTRO"),
                               QStringLiteral("TODAS LAS UNIDADES OPERATIVAS DE LA SUCURSAL Y MAS"),
                               QStringLiteral("ESTE")});
         }},
        {"the widest taken out", [](QComboBox& b) { b.removeItem(2); }},
        {"one wider than the rest, narrower than the one taken out",
         [](QComboBox& b) { b.addItem(QStringLiteral("UNIDADES OPERATIVAS DE LA SUCURSAL, TODAS ELLAS")); }},
        {"the widest taken out again", [](QComboBox& b) { b.removeItem(b.count() - 1); }},
        {"one wider than the rest again",
         [](QComboBox& b) { b.addItem(QStringLiteral("OFICINAS CENTRALES Y SUCURSALES DEL PAIS")); }},
        {"a short one renamed long", [](QComboBox& b) {
             // Index 0 is still NORTE, as earlier insertions went in at 1 or later.
             b.setItemText(0, QStringLiteral("NORTE, NORESTE, NOROESTE Y TODAS LAS DEMAS DEL NORTE"));
         }},
        {"cleared", [](QComboBox& b) { b.clear(); }},
        {"filled anew, short", [](QComboBox& b) { b.addItem(QStringLiteral("UNO")); }},
        {"and a longer one", [](QComboBox& b) { b.addItem(QStringLiteral("DOS MAS LARGO")); }},
    };
    // With 240 declared, a hint of 90 must give 240 and a hint of 400 must give 400.
    for (const int declared : {0, 240}) {
        QComboBox box;
        qv::KeepEntriesWhole(&box, declared);
        EXPECT_EQ(box.minimumWidth(), std::max(declared, box.sizeHint().width())) << "empty";
        for (const Step& s : steps) {
            // No events are processed before the check, so the width must follow within the change
            // itself.
            s.apply(box);
            EXPECT_EQ(box.minimumWidth(), std::max(declared, box.sizeHint().width()))
                << s.what << ", declared " << declared;
        }
    }
}

} // namespace
