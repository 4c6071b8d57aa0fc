#pragma once
// The steps every fiscal-document screen with lines (a draft, a receipt, a
// document pending stamping) hooks into the transaction engine the same way:
// the header's and the lines' field checks, the key read, the check before a
// line is written, a line's computed columns, the totals shown and the lines
// left. Three steps are the screen's own where it has them: the header's set-up
// whenever the field states are set, the document loaded, and the number a new
// document takes as its header is written.
//
// The screen provides checkHeaderField(int), checkLineField(int),
// keyRead(bool), beforeLineWrite(mode), computeLine(), showTotals() and
// afterLinesLeft(); where it has them, headerSetUp(), documentLoaded(),
// allocateNumber() and lineBrings(mode) (what a written line brings with it:
// TransactionHooks::rowBrings); and it makes DocumentScreenHooks<Screen> its
// friend.

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ScreenDecl.h"
#include "runtime/screens/TransactionScreen.h"

#include <QString>

#include <initializer_list>

namespace revenue::documents {

// The modes of a document screen and of its levels.
inline const QString INS = QStringLiteral("INS");
inline const QString UPD = QStringLiteral("UPD");
inline const QString DLT = QStringLiteral("DLT");
inline const QString DSP = QStringLiteral("DSP");

// The screen's own statements on the Default datastore marked closable as the
// screen closes (those not declared yet are passed over).
inline void MarkCursorsClosable(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (auto* c = qv::data::Cursor::Find(qvmdlcon_MOD::ConnDefault, QString::fromLatin1(name)))
            c->SetClosable();
}

template <class Screen>
struct DocumentScreenHooks {
    static Screen* Of(qv::screens::TransactionScreen& s) { return qobject_cast<Screen*>(&s); }

    static qv::screens::TransactionHooks Make()
    {
        using qv::screens::TransactionScreen;
        qv::screens::TransactionHooks h{
            .fieldCheck = [](TransactionScreen& s, int level, int field) {
                Screen* t = Of(s);
                return !t || (level == 1 ? t->checkHeaderField(field) : t->checkLineField(field));
            },
            .afterKeyRead = [](TransactionScreen& s, bool found) {
                Screen* t = Of(s);
                return !t || t->keyRead(found);
            },
            .beforeWrite = [](TransactionScreen& s, int level, const QString& mode) {
                Screen* t = Of(s);
                if (!t)
                    return true;
                if (level == 1) {
                    if constexpr (requires { t->allocateNumber(); })
                        return mode != QStringLiteral("INS") || t->allocateNumber();
                    return true;
                }
                return level != 2 || t->beforeLineWrite(mode);
            },
            .computeRow = [](TransactionScreen& s, int level) {
                if (Screen* t = Of(s); t && level == 2)
                    t->computeLine();
            },
            .totalsChanged = [](TransactionScreen& s, int) {
                if (Screen* t = Of(s))
                    t->showTotals();
            },
            .afterCommit = [](TransactionScreen& s) {
                if (Screen* t = Of(s))
                    t->afterLinesLeft();
            },
        };
        if constexpr (requires(Screen& t) { t.headerSetUp(); })
            h.fieldStates = [](TransactionScreen& s) {
                if (Screen* t = Of(s))
                    t->headerSetUp();
            };
        if constexpr (requires(Screen& t, const QString& mode) { t.lineBrings(mode); })
            h.rowBrings = [](TransactionScreen& s, int level, const QString& mode) {
                Screen* t = Of(s);
                return t && level == 2 ? t->lineBrings(mode) : 0;
            };
        if constexpr (requires(Screen& t) { t.documentLoaded(); })
            h.afterLoad = [](TransactionScreen& s) {
                if (Screen* t = Of(s))
                    t->documentLoaded();
            };
        return h;
    }
};

} // namespace revenue::documents
