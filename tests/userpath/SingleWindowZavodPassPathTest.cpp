// The pass of the demo ZAVOD vouchers to their maize contracts, as the
// administrator takes it from UPELDORIX's menu: the national ZAVOD 7001 on
// "4 Pase Automatico del Zavod a Contratos Maiz" (its contra-recibo,
// supplier, contract amount and totals shown; another contract typed into
// the grid's "No Contrato" cell checked and refused; passed; a second pass told it
// was passed already; undone; the availability of its commitment looked at
// on the way), ZAVOD 7002 whose contract is registered on
// the spot and then falls short of it, then the basic-basket ZAVOD 7101 on "5 Zavod
// Canasta Basica" the same way; each panel closed and opened again.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace {

using userpath::User;

using SingleWindowZavodPassPath = userpath::ProgramTest;

QString fieldNow(const QString& field) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}

QString cell(const QString& grid, int row, int column) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* g = s ? s->findChild<QAbstractItemView*>(grid) : nullptr;
    return g ? g->model()->index(row, column).data().toString().trimmed() : QStringLiteral("<no grid>");
}

// A box typed over and left, as the panels read a box when it is left.
void typeInto(User& u, const QString& field, const QString& text) {
    u.TypeOver(field, text);
    u.Press(Qt::Key_Tab);
}

void waitField(User& u, const char* field, const char* text) {
    const QString f = QString::fromLatin1(field), t = QString::fromUtf8(text);
    u.WaitUntil([f, t] { return fieldNow(f) == t; }, f + QStringLiteral(" showing ") + t);
}

void open(User& u, const char* entry, const char* screen) {
    u.Menu({QStringLiteral("Procesos"), QStringLiteral("Maíz"), QString::fromUtf8(entry)});
    u.WaitScreen(QString::fromLatin1(screen));
}

// Passed, passed again (refused), undone with the button or the menu's
// entry; the ZAVOD number typed again before each step, as the panel asks.
void passAndUndo(User& u, const char* number, bool fromMenu = false) {
    u.Click(QStringLiteral("Crear Registros"));
    EXPECT_EQ(u.WaitMessage(QStringLiteral("El Registro Fue Dado de Alta con Exito")),
              (QStringList{QStringLiteral("Los Registros seran dados de ALTA ... Desea Continuar ?"),
                           QStringLiteral("El Registro Fue Dado de Alta con Exito")}));
    typeInto(u, QStringLiteral("edtQVVNocegap"), QString::fromLatin1(number));
    u.Click(QStringLiteral("Crear Registros"));
    EXPECT_EQ(u.WaitMessage(QStringLiteral("El numero de Zavod ya fue previamente agregado")),
              QStringList{QStringLiteral("El numero de Zavod ya fue previamente agregado")});
    if (fromMenu)
        u.Menu({QStringLiteral("Acciones"), QStringLiteral("Eliminar ZAVOD")});
    else
        u.Click(QStringLiteral("Eliminar ZAVOD"));
    EXPECT_EQ(u.WaitMessage(QStringLiteral("El Registro Fue Dado de Baja con Exito")),
              (QStringList{QStringLiteral("Quiere usted Eliminar los Registros ?"),
                           QStringLiteral("El Registro Fue Dado de Baja con Exito")}));
}

TEST_P(SingleWindowZavodPassPath, NationalAndBasketZavodPassedAndUndone) {
    // The user passes, undoes and registers: "Sí" each time, though "No" is
    // preselected.
    answerYes = {QStringLiteral("Los Registros seran dados de ALTA ... Desea Continuar ?"),
                 QStringLiteral("Quiere usted Eliminar los Registros ?"),
                 QStringLiteral("Quieres dar de  Alta el Contrato ?")};
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("ADMIN"), QStringLiteral("Admin1"));

        open(u, "4 Pase Automatico del Zavod a Contratos Maiz", "WMAIZ_CONTRATOS");
        u.NewMessages();
        typeInto(u, QStringLiteral("edtQVVCgayo"), QStringLiteral("2026"));
        typeInto(u, QStringLiteral("edtQVVNocegap"), QStringLiteral("7001"));
        waitField(u, "edtQVVCrnumcore", "9001");
        waitField(u, "edtQVVCrprovnume", "101");
        EXPECT_EQ(u.Ask([] { return fieldNow(QStringLiteral("edtQVVCpprovrfc")); }), QStringLiteral("HEMM600101AA5"));
        waitField(u, "edtQVVManetocontrato", "58,000.00");
        waitField(u, "edtQVVImportecegap", "12,500.00");
        waitField(u, "edtQVVDispocontrato", "45,500.00");
        waitField(u, "edtQVVRetensiones", "100.00");
        // the four movements of branch 1 are listed, the one of branch 25 is not
        u.WaitRow(QStringLiteral("ctrS12gs"), 3, QStringLiteral("CM-2026-003"));
        EXPECT_EQ(u.Ask([] {
                      auto* s = qv::MainForm::Instance()->ActiveScreen();
                      auto* g = s ? s->findChild<QAbstractItemView*>(QStringLiteral("ctrS12gs")) : nullptr;
                      return g ? g->model()->rowCount() : -1;
                  }),
                  4);
        // the VAT movement without a commitment folio takes the one before
        EXPECT_EQ(u.Ask([] { return cell(QStringLiteral("ctrS12gs"), 1, 6); }), QStringLiteral("501"));
        EXPECT_EQ(u.Ask([] { return cell(QStringLiteral("ctrS12gs"), 0, 5); }), QStringLiteral("FM-0001"));
        // the contract's commitment that the ZAVOD draws on, with its budget left
        u.Click(QStringLiteral("Contrato :"));
        u.WaitScreen(QStringLiteral("WDISPONIBLEMAIZ"));
        u.WaitRow(QStringLiteral("ctrS11gs"), 3, QStringLiteral("501"));
        EXPECT_EQ(u.Ask([] { return cell(QStringLiteral("ctrS11gs"), 0, 5); }), QStringLiteral("58,000.00"));
        EXPECT_EQ(u.Ask([] { return cell(QStringLiteral("ctrS11gs"), 0, 6); }), QStringLiteral("5,000.00"));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WDISPONIBLEMAIZ"));
        u.WaitScreen(QStringLiteral("WMAIZ_CONTRATOS"));

        // Another contract typed into the current row's "No Contrato" cell is
        // the one checked: too small for this ZAVOD, and nothing is passed.
        u.ClickCell(QStringLiteral("ctrS12gs"), 0, 3);
        u.Type(QStringLiteral("C"));   // the first key opens the cell's editor
        u.Type(QStringLiteral("M-2026-002"));
        u.Press(Qt::Key_Return);
        EXPECT_EQ(u.Ask([] { return cell(QStringLiteral("ctrS12gs"), 0, 3); }), QStringLiteral("CM-2026-002"));
        u.Click(QStringLiteral("Crear Registros"));
        EXPECT_EQ(u.WaitMessage(QStringLiteral("El Importe excede")),
                  QStringList{QStringLiteral("El Importe excede al Monto Origal del Contrato ... Verificar !")});
        waitField(u, "edtQVVManetocontrato", "3,757.20");
        // looked up again, the ZAVOD's rows name their own contract
        typeInto(u, QStringLiteral("edtQVVNocegap"), QStringLiteral("7001"));
        waitField(u, "edtQVVManetocontrato", "58,000.00");
        u.WaitRow(QStringLiteral("ctrS12gs"), 3, QStringLiteral("CM-2026-003"));

        passAndUndo(u, "7001");
        waitField(u, "edtQVVMatotal", "0.00");

        // A contract without a sheet is registered on the spot; its amount
        // then falls short of the ZAVOD's.
        typeInto(u, QStringLiteral("edtQVVNocegap"), QStringLiteral("7002"));
        u.WaitScreen(QStringLiteral("WCONTRATOSM"));
        EXPECT_EQ(u.NewMessages(), (QStringList{QStringLiteral("El Numero de Contrato No Existe !!"),
                                                QStringLiteral("Quieres dar de  Alta el Contrato ?")}));
        waitField(u, "edtQVVMaidcontrato", "CM-2026-009");
        u.Click(QStringLiteral("Guardar Contrato"));
        EXPECT_EQ(u.WaitMessage(QStringLiteral("Teclea los datos")),
                  QStringList{QStringLiteral("Teclea los datos que se te piden en Pantalla")});
        u.Choose(QStringLiteral("cmbQVVMahojas"), QStringLiteral("Contrato"));
        typeInto(u, QStringLiteral("edtQVVMacvehojas"), QStringLiteral("C-01"));
        typeInto(u, QStringLiteral("edtQVVMavolcontrato"), QStringLiteral("1000"));
        typeInto(u, QStringLiteral("edtQVVMactocontrato"), QStringLiteral("2.50"));
        typeInto(u, QStringLiteral("edtQVVMatasaiva"), QStringLiteral("0.16"));
        u.Click(QStringLiteral("Guardar Contrato"));
        u.WaitMessage(QStringLiteral("El Contrato fue guardado Exitosamente"));
        u.WaitClosed(QStringLiteral("WCONTRATOSM"));
        u.WaitScreen(QStringLiteral("WMAIZ_CONTRATOS"));
        waitField(u, "edtQVVManetocontrato", "2,900.00");
        waitField(u, "edtQVVDispocontrato", "-100.00");
        u.Click(QStringLiteral("Crear Registros"));
        EXPECT_EQ(u.WaitMessage(QStringLiteral("El Importe excede")),
                  QStringList{QStringLiteral("El Importe excede al Monto Origal del Contrato ... Verificar !")});
        u.Click(QStringLiteral("Cerrar"));
        u.WaitClosed(QStringLiteral("WMAIZ_CONTRATOS"));
        open(u, "4 Pase Automatico del Zavod a Contratos Maiz", "WMAIZ_CONTRATOS");
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WMAIZ_CONTRATOS"));

        open(u, "5 Zavod Canasta Basica", "WCANASTA_BAS");
        u.NewMessages();
        typeInto(u, QStringLiteral("edtQVVNocegap"), QStringLiteral("7101"));
        waitField(u, "edtQVVCrprovnume", "3493");
        EXPECT_EQ(u.Ask([] { return fieldNow(QStringLiteral("edtQVVCpprovrfc")); }), QStringLiteral("ZEP850101AB1"));
        waitField(u, "edtQVVManetocontrato", "500,000.00");
        waitField(u, "edtQVVImportecegap", "8,480.00");
        u.WaitRow(QStringLiteral("ctrS12gs"), 2, QStringLiteral("CANASTA BAS1"));
        // ZAVOD 0 is no ZAVOD: its four amounts are 0, nothing of 7101 stays
        typeInto(u, QStringLiteral("edtQVVNocegap"), QStringLiteral("0"));
        waitField(u, "edtQVVImportecegap", "0.00");
        waitField(u, "edtQVVDispocontrato", "0.00");
        waitField(u, "edtQVVManetocontrato", "0.00");
        waitField(u, "edtQVVMatotal", "0.00");
        EXPECT_EQ(u.Ask([] { return ActiveGridRows(QStringLiteral("ctrS12gs")); }), 0);
        typeInto(u, QStringLiteral("edtQVVNocegap"), QStringLiteral("7101"));
        waitField(u, "edtQVVImportecegap", "8,480.00");
        passAndUndo(u, "7101", true);
        u.Click(QStringLiteral("Cerrar"));
        u.WaitClosed(QStringLiteral("WCANASTA_BAS"));
        open(u, "5 Zavod Canasta Basica", "WCANASTA_BAS");
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WCANASTA_BAS"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.MAIZ1 WHERE macegap IN (7001, 7101)")), QStringLiteral("0"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.MAIZ WHERE maidcontrato = 'CM-2026-003'")),
              QStringLiteral("0"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CONTRATOS1 WHERE maidcontrato = 'CM-2026-009' AND "
                                  "macvehojas = 'C-01' AND mahojas = 1 AND mavigente = 1 AND mavolcontrato = 1000")),
              QStringLiteral("1"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.MAIZ1 WHERE macegap = 7002")), QStringLiteral("0"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.MACATCONCEPTO WHERE MaCatConcPart = 22300001 AND "
                                  "MaCatConcTipo = 15")),
              QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Engines, SingleWindowZavodPassPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
