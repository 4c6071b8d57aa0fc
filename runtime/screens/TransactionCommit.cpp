// The commit that ends a record's work at its lower levels, with what the
// screen adds inside it, and the screen after such a commit did not go
// through.
#include "runtime/screens/TransactionScreenParts.h"

#include "runtime/screens/ScreenDecl.h"
#include "runtime/screens/TransactionScreen.h"

#include "runtime/core/Message.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

namespace qv::screens {

TransactionScreen::WorkEnd TransactionScreen::commitWork()
{
    if (visitGivenUp()) {
        endGivenUpVisit(false);
        return WorkEnd::Lost;
    }
    // The hook writes on the same open work as the record and its rows; a
    // procedure it calls that commits commits them together.
    const bool wasOpen = qv::data::TransactionOpen();
    const int shownBefore = qv::MessagesShown();
    const bool taken = !decl_.hooks.insideCommit || decl_.hooks.insideCommit(*this);
    // A write of the hook the database refused gave the whole work up: there
    // is nothing left to commit, nor to keep pending.
    if (visitGivenUp()) {
        endGivenUpVisit(!taken && qv::MessagesShown() != shownBefore);
        return WorkEnd::Lost;
    }
    if (!taken) {
        // A commit the hook's procedure made and the database refused has
        // ended the work as well (rolled back, told by the hook): nothing of
        // the visit is pending any more, so the clerk does not stay on lines
        // that are no longer written.
        if (wasOpen && !qv::data::TransactionOpen())
            return WorkEnd::Lost;
        return WorkEnd::Refused;
    }
    return commitAll(Unsaved::RecordWithLines) ? WorkEnd::Committed : WorkEnd::Lost;
}

bool TransactionScreen::visitGivenUp() const
{
    return level_ >= 2 && !decl_.gridOnly && qv::data::WorkGiveUps() != visitGiveUps_;
}

void TransactionScreen::endGivenUpVisit(bool told)
{
    const QString why = qv::data::RefusalCause(qv::data::LastGiveUp());
    // What a hook wrote after the give-up belongs to no visit any more.
    if (qv::data::TransactionOpen())
        qv::data::RollbackAll();
    visitGiveUps_ = qv::data::WorkGiveUps();
    if (!told)
        tellUnsaved(Unsaved::RecordWithLines, why);
}

void TransactionScreen::markVisitStart()
{
    const LevelData& h = lv(1);
    visitStart_ = {.attrs = h.attrs,
                   .loaded = h.loaded,
                   .old = h.old,
                   .nulls = h.nulls,
                   .loadedNulls = h.loadedNulls,
                   .mode = h.mode,
                   .rowFound = h.rowFound};
}

void TransactionScreen::afterLostVisit()
{
    // The database holds the record as before the visit again (or not at
    // all, a new one): the header compares with that and keeps what was
    // typed into it, in its mode of then; the key needs no second check.
    LevelData& h = lv(1);
    h.attrs = visitStart_.attrs;
    h.nulls = visitStart_.nulls;
    h.loaded = visitStart_.loaded;
    h.old = visitStart_.old;
    h.loadedNulls = visitStart_.loadedNulls;
    h.rowFound = visitStart_.rowFound;
    h.mode = visitStart_.mode;
    insertedKey_.clear();
    level_ = 1;
    mode_ = h.mode;
    // The rows as they are stored.
    for (const int child : decl_.childrenOf(1))
        LoadGrid(child);
    ShowHeader();
    fieldStates();
    h.next = decl_.header.keyField + 1;
    updateButtons();
    ShowModeCaption();
    // The cursor past the key: the record is the one typed, not read again,
    // nor emptied should the clerk pass through its key again.
    typedKey_ = headerKey();
    QStringList after;
    for (const FieldDecl& f : decl_.header.fields)
        if (f.kind == FieldKind::Enterable && f.number > decl_.header.keyField)
            after << f.widget;
    if (after.isEmpty()) {
        FocusFirstEditable();
    } else {
        returnLevel_ = 0;
        QV_AXFUN::FocusFirstOf(this, after);
    }
}

} // namespace qv::screens
