#pragma once
// The shape of the screens that take an issued document by its series and
// number (the CFDI generation and reprint screens): the series is typed in
// capitals (7 characters), the number as text of 8 characters so that its
// leading zeros count, and notes under them; a screen adds what it needs
// more (a UUID) and its own buttons.
//
// The refresh command takes what the boxes show and shows it again, the
// confirm command only takes it; a command of the menu's actions runs the
// action it names as its button does.
//
//   static const FormDecl decl{.object = u"WWKGENERACFDOLD"_s, ...,
//       .fields = DocumentNumberForm::Fields(u"Número de serie:"_s, u"Número de factura:"_s,
//                                            {{u"lbl8"_s, u"Nota: ..."_s}}),
//       .buttons = {...}};
//   WWKGENERACFDOLD::WWKGENERACFDOLD() : DocumentNumberForm(decl) {
//       OnAction(u"generate"_s, [this] { generate(); });
//       OnMenu(u"Imprime"_s, u"generate"_s);
//   }

#include "runtime/screens/RequestForm.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace revenue::cfdi {

class DocumentNumberForm : public qv::screens::RequestForm {
    Q_OBJECT
public:
    static const QString Series;   // "edtQVVNumser"
    static const QString Number;   // "edtQVVNumfact"
    // The series and number fields under their captions, then the notes (name, text).
    static QList<qv::screens::FormFieldDecl> Fields(const QString& seriesCaption, const QString& numberCaption,
                                                    const QList<QPair<QString, QString>>& notes = {});
    static qv::screens::FormFieldDecl Note(const QString& name, const QString& text);

    explicit DocumentNumberForm(const qv::screens::FormDecl& decl);
    ~DocumentNumberForm() override;

    bool QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) override;
    void QVMoveMnu(int n) override;

protected:
    // A command of the menu's actions that runs a declared action.
    void OnMenu(const QString& id, const QString& action);
    // Runs a declared action as its button does.
    void Run(const QString& action) { runAction(action, true); }
    // The series in capitals and the number, both right-trimmed.
    QString series() const;
    QString number() const;

private:
    QMap<QString, QString> menu_;
};

} // namespace revenue::cfdi
