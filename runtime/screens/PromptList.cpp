#include "runtime/screens/PromptList.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>


namespace qv::screens {

PromptList::PromptList(const ListDecl& decl, QString resultField, const QString& title)
    : ListScreen(decl), resultField_(std::move(resultField))
{
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) {
        auto* label = new QLabel(title, this);
        label->setObjectName(QStringLiteral("lblTitle"));
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        label->setAlignment(Qt::AlignCenter);
        box->insertWidget(0, label);
    }
}

QString PromptList::ContainsPattern(const QString& search)
{
    return QLatin1Char('%') + search.trimmed().toUpper() + QLatin1Char('%');
}

short PromptList::FlagOf(const QString& value) { return value.trimmed().isEmpty() ? 0 : 1; }

void PromptList::bindParameters(qv::data::Cursor& c)
{
    // The search text is the statement's one parameter: a page then holds a
    // hundred matching rows, and a search never reads rows it drops.
    if (!decl_.filters.isEmpty())
        c.SetText(1, ContainsPattern(FilterValue(0).toString()));
}

bool PromptList::Qv_Enter_exec()
{
    readCurrentRow();
    const QVariant v = RowValue(resultField_);
    QString value;
    if (v.isValid() && !v.isNull())
        value = qv::RTrim(v.toString());
    Chosen(value);
    RequestClose();
    return true;
}

bool PromptList::QVKeyDown(QKeyEvent* e)
{
    const int key = e->key();
    if (key == Qt::Key_Escape) {
        RequestClose();   // no choice: the out-parameters stay blank
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier)) {
        // A search text being typed is recorded, not applied: the choice is
        // the current row of the list as it stands.
        for (int i = 0; i < filters_.size(); ++i)
            if (filters_[i]->hasFocus())
                readFilter(i);
        Qv_Enter_exec();
        return true;
    }
    return ListScreen::QVKeyDown(e);
}

} // namespace qv::screens
