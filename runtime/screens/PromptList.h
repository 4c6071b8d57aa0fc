#pragma once
// A prompt: a list screen that shows catalogue rows and hands one value of
// the chosen row back to its caller as text (a key, a concept).
//
// The search field (the declaration's first filter, when it has one) keeps
// the rows whose search column contains the typed text, in any letter case
// and without regard to blanks at either end; "%" stands for any run of
// characters and "_" for any one; an empty text keeps every row. The list
// follows a changed search text when the grid gets the focus or on F5.
// Enter anywhere (or a double click, or the confirm command) chooses the
// current row; a search text typed and not yet applied does not change what
// is chosen. Esc or the close box leave without a choice: blank value, flag 0.
//
// A prompt keeps its out-parameters itself (QV_SCREEN_PARAMS) and takes the
// chosen value through Chosen(); the values passed in are never read.

#include "runtime/screens/ListScreen.h"

namespace qv::screens {

class PromptList : public qv::screens::ListScreen {
    Q_OBJECT
public:
    // resultField: the local field whose value a choice returns; title: the
    // heading shown above the list.
    PromptList(const qv::screens::ListDecl& decl, QString resultField, const QString& title);

    bool Qv_Enter_exec() override;

    // "%" + the trimmed, upper-cased search text + "%": contained anywhere.
    static QString ContainsPattern(const QString& search);
    // 1 when a chosen value is not blank, else 0.
    static short FlagOf(const QString& value);

protected:
    // The value of the chosen row (blank when none): the prompt keeps it in
    // its out-parameters.
    virtual void Chosen(const QString& value) = 0;

    void bindParameters(qv::data::Cursor& c) override;
    bool QVKeyDown(QKeyEvent* e) override;

private:
    QString resultField_;
};

} // namespace qv::screens
