#pragma once
// What the two contra-recibo print prompts share (WVUIMPOCR for documents
// captured by hand, WVUIMPOCRCFDI for those taken from the CFDI portal): the
// purchase type, the notes, the elaborator of the unit (number 10 proposed),
// the checks before a print and the choice of the print procedure by the
// company number (2: the parent agency's).
//
// Setting (section "UPELDORIX" of the program's INI file):
//   CrDateEditors=ACCOUNT:1,ACCOUNT2   accounts that see and set the dates of
//                                      WVUIMPOCR; ":branch" limits an account
//                                      to that branch. Accounts are compared
//                                      exactly, trailing blanks aside.

#include "runtime/core/Date.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/RequestForm.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace single_window {

struct CrDateEditor {
    QString account;
    short branch = 0;   // 0: every branch
};

QList<CrDateEditor> LoadCrDateEditors();
// The account may set the dates of the prompt on that branch.
[[nodiscard]] bool MaySetCrDates(const QString& account, short branch);

class ContraReciboPrompt : public qv::screens::RequestForm {
    Q_OBJECT
public:
    // Field names.
    static const QString kNumber, kPurchase, kNotes, kElaborator, kElaboration, kDue;
    // The words for a number none of the supplier's documents carries.
    static const QString kNoDocuments;

    // The documents of a contra-recibo number of the screen's supplier, as
    // the number's leave reads them: the last one read gives the dates and
    // the status.
    struct NumberDocuments {
        bool any = false;
        qv::Date elaboration, due;
        QString status;
    };
    NumberDocuments DocumentsOf(std::int32_t number) const;
    // The number box's rule (WVUIMPOCR): a number that is not 0 must be one
    // of the supplier's documents, as its leave and the print read it.
    static qv::screens::BoxRefusal NumberRule(const qv::screens::DeclaredForm& form);

    // The elaborator the print will name.
    QString ElaboratorName() const { return elaboratorName_; }
    QString ElaboratorPost() const { return elaboratorPost_; }

    // The entries of the elaborator list (the unit's people by number).
    QList<qv::screens::FormEntry> ElaboratorEntries() const;
    // The same for the list's source in a prompt's declaration (the form is
    // the prompt's own).
    static QList<qv::screens::FormEntry> ElaboratorsOf(const qv::screens::DeclaredForm& form);

protected:
    ContraReciboPrompt(const qv::screens::FormDecl& decl, bool cfdi);

    void qv_Init_all() override;
    void QVStart() override;

    // The screen's values (set from its parameters by each screen).
    short branch_ = 0, unit_ = 0, company_ = 1;
    QString rfc_, user_, status_;
    std::int32_t number_ = 0;

private:
    struct Person {
        int number = 0;
        QString name, post;
    };
    QList<Person> readPeople() const;
    void elaboratorLookup();
    void numberCheck();
    void print();

    bool cfdi_;
    QString elaboratorName_, elaboratorPost_;
};

// The purchase types of the prompts, in order.
QList<qv::screens::FormEntry> PurchaseTypes();

} // namespace single_window
