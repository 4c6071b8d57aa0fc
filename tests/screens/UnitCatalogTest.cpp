// The operative units catalog TUOPERATIVAS: a header-only screen that starts
// without navigation on the caller's unit, commits after each write and
// refuses to delete a unit that other tables still refer to.
#include "ScreenDb.h"

#include "revenue/catalogs/TUOPERATIVAS.h"
#include "runtime/ui/MainForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace screentest;
using revenue::TUOPERATIVAS;

namespace {

class UnitCatalog : public ScreenDbTest {
protected:
    void TearDown() override
    {
        screen.reset();   // before the frame goes
        ScreenDbTest::TearDown();
    }
    void Open(short suc, short uop)
    {
        screen = std::make_unique<TUOPERATIVAS>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short s = suc, u = uop;
        screen->QVObjDsp(s, u);
        Pump();
    }
    QLineEdit* F(const char* name) { return screen->Field(QString::fromLatin1(name)); }
    // Replaces a field's text as the user does: focus, select all, type.
    void Type(const char* field, const QString& text)
    {
        F(field)->setFocus();
        Pump();
        F(field)->selectAll();
        QTest::keyClicks(F(field), text);
    }
    void Confirm()
    {
        QTest::mouseClick(screen->Button(QStringLiteral("Btn_enter")), Qt::LeftButton);
        Pump();
    }
    QString Unit(const QString& column, int suc = 1, int uop = 1)
    {
        return Peek(QStringLiteral("SELECT %1 FROM ZEP.BCUOPERATIVAS WHERE SucCve = %2 AND UopCve = %3")
                        .arg(column).arg(suc).arg(uop));
    }
    std::unique_ptr<TUOPERATIVAS> screen;
};

TEST_P(UnitCatalog, OpensOnTheCallersUnitAndUpdatesIt)
{
    Open(1, 1);
    EXPECT_EQ(QApplication::focusWidget(), F("edtQVA1062"));   // the address takes the focus
    EXPECT_EQ(F("edtQVA47")->text(), "1");
    EXPECT_EQ(F("edtQVA50")->text(), "OFICINAS CENTRALES");
    EXPECT_EQ(F("edtQVA48")->text(), "1");
    EXPECT_EQ(F("edtQVA51")->text(), "UNIDAD CENTRAL");
    EXPECT_EQ(F("edtQVA1060")->text(), "CIUDAD DE MEXICO");
    EXPECT_EQ(F("edtQVA1062")->text(), "AV. INSURGENTES SUR 1234");
    EXPECT_EQ(F("edtQVA1061")->text(), "6700");
    if (const QString dir = qEnvironmentVariable("ZEP_SCREENSHOT_DIR"); !dir.isEmpty())
        frame->grab().save(dir + QStringLiteral("/TUOPERATIVAS.png"));
    EXPECT_FALSE(F("edtQVA48")->isEnabled());                   // the keys cannot be changed
    EXPECT_FALSE(F("edtQVA1617")->isEnabled());
    EXPECT_EQ(screen->HeaderMode(), "UPD");
    EXPECT_TRUE(screen->Button(QStringLiteral("Btn_delete"))->isEnabled());

    Type("edtQVA1063", QStringLiteral("zep850101xy9"));        // kept as typed
    Type("edtQVA1061", QStringLiteral("123456"));               // the box takes 5 digits
    Type("edtQVA1964", QStringLiteral("2002"));
    Confirm();
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_EQ(frame->Panel(2), "Done");
    EXPECT_EQ(Unit("UopRfc"), "zep850101xy9");
    EXPECT_EQ(Unit("UopCp"), "12345");
    EXPECT_EQ(Unit("UopCont"), "2002");
    EXPECT_EQ(Unit("UopHost"), "uop0101");                      // carried through as read
    EXPECT_EQ(Unit("UopSerRec"), "RC");
    EXPECT_EQ(screen->HeaderMode(), "UPD");
}

// The unit is written through the engine's compare: changed by another user
// since it was read, it is refused with its table's name and nothing is written.
TEST_P(UnitCatalog, UnitChangedByAnotherUserIsNotWritten)
{
    Open(1, 1);
    Exec({QStringLiteral("UPDATE ZEP.BCUOPERATIVAS SET uopPob = 'Benito Juarez' WHERE SucCve = 1 AND UopCve = 1")});
    Type("edtQVA1064", QStringLiteral("55 1111 1111"));
    Confirm();
    EXPECT_EQ(messages, QStringList{QStringLiteral("BCUOPERATIVAS fue modificada.")});
    EXPECT_NE(frame->Panel(2), "Done");
    EXPECT_EQ(Unit("UopTel"), "55 5555 0101");
    EXPECT_EQ(Unit("uopPob"), "Benito Juarez");
}

TEST_P(UnitCatalog, DeleteCheckRefusesWithTheTablesDescription)
{
    struct Case {
        int suc, uop;
        QString setup, message;
    };
    const auto unit = [](int suc, int uop) {
        return QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (UopCve, SucCve, UopEdo) VALUES (%1, %2, 19)").arg(uop).arg(suc);
    };
    const QString refused = QStringLiteral("Eliminación no válida, hay información en \"%1\"");
    const Case cases[] = {
        // The first table in the check order wins (the unit also has accounts).
        {1, 1, QStringLiteral("INSERT INTO ZEP.CLIENTEDIVERMASK (CteSucCve, CteUopCve, CteNEmp, ConsecutivoMascara) VALUES (1, 1, 20, 9)"),
         refused.arg(QStringLiteral("Cliente Rodor Odev"))},
        {1, 2, QString(), refused.arg(QStringLiteral("bkcuentabancaria"))},
        {7, 1, unit(7, 1) + QStringLiteral(";INSERT INTO ZOZIDIZER3.ADEPRE (SucCve, Unicve) VALUES (7, 1)"),
         refused.arg(QStringLiteral("Tabla de Adecuaciones Prespuestales (Maestro)"))},
        {7, 2, unit(7, 2) + QStringLiteral(";INSERT INTO ZEP.CATEMP (SucCve, UopCve, nemp) VALUES (7, 2, 1)"),
         refused.arg(QStringLiteral("Catálogo de Prestadores de Servicios"))},
        // A single-window supplier's invoice header of the unit.
        {7, 3, unit(7, 3) + QStringLiteral(";INSERT INTO ZEP.FFACTURAS (SucCve, UopCve, FProvrfc) VALUES (7, 3, 'XAXX010101000')"),
         refused.arg(QStringLiteral("Tabla de Movimientos Facturas de Ventanilla Unica (Maestro)"))},
    };
    for (const Case& c : cases) {
        if (!c.setup.isEmpty())
            Exec(c.setup.split(QLatin1Char(';')));
        messages.clear();
        Open(short(c.suc), short(c.uop));
        QTest::mouseClick(screen->Button(QStringLiteral("Btn_delete")), Qt::LeftButton);
        EXPECT_EQ(messages.join(QLatin1Char('|')).toStdString(), c.message.toStdString());
        EXPECT_EQ(Unit(QStringLiteral("COUNT(*)"), c.suc, c.uop), "1");
        EXPECT_EQ(screen->HeaderMode(), "UPD");
        screen->Unload();
        Pump();
    }
}

TEST_P(UnitCatalog, DeleteOfAFreeUnitAsksAndLeavesEmptyFields)
{
    Exec({QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (UopCve, UopRazon, SucCve, UopEdo, UopDir) "
                         "VALUES (3, 'Unidad Sur', 1, 9, 'Av. Sur 1')")});
    Open(1, 3);
    answerYes = false;
    QTest::mouseClick(screen->Button(QStringLiteral("Btn_delete")), Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Realmente desea eliminar estos datos?")});
    EXPECT_EQ(Unit(QStringLiteral("COUNT(*)"), 1, 3), "1");
    EXPECT_EQ(F("edtQVA1062")->text(), "AV. SUR 1");
    answerYes = true;
    QTest::mouseClick(screen->Button(QStringLiteral("Btn_delete")), Qt::LeftButton);
    EXPECT_EQ(Unit(QStringLiteral("COUNT(*)"), 1, 3), "0");
    EXPECT_EQ(F("edtQVA1062")->text(), "");
    EXPECT_EQ(F("edtQVA51")->text(), "");
    EXPECT_FALSE(screen->Button(QStringLiteral("Btn_delete"))->isEnabled());
    EXPECT_EQ(frame->Panel(2), "Done");
}

TEST_P(UnitCatalog, NewUnitInsertsAndAFailedInsertIsNeitherCommittedNorDone)
{
    // Without state 0 a new unit cannot pass the key validation.
    Open(1, 4);
    EXPECT_EQ(screen->HeaderMode(), "INS");
    EXPECT_EQ(Shown(QStringLiteral("No existe 'SubUopEdo'.")), 1);
    screen->Unload();
    Pump();

    Exec({QStringLiteral("INSERT INTO ZEP.ESTADOS (EdoCve, EdoNom) VALUES (0, 'SIN ESTADO')")});
    messages.clear();
    Open(1, 4);
    EXPECT_EQ(screen->HeaderMode(), "INS");
    EXPECT_EQ(F("edtQVA51")->text(), "");
    EXPECT_FALSE(screen->Button(QStringLiteral("Btn_delete"))->isEnabled());
    Type("edtQVA1062", QStringLiteral("calle norte 4"));
    EXPECT_EQ(F("edtQVA1062")->text(), "CALLE NORTE 4");
    // Another user creates the same unit meanwhile: the insert fails, and the
    // screen neither commits nor reports "Done".
    Exec({QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (UopCve, SucCve, UopDir, UopEdo) VALUES (4, 1, 'Otra', 0)")});
    frame->SetPanel(2, QString());
    Confirm();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Ya existe el registro")});
    EXPECT_NE(frame->Panel(2), "Done");
    EXPECT_EQ(Unit("UopDir", 1, 4), "Otra");
    // Nothing of the failed process is left holding locks: another user writes at once.
    Exec({QStringLiteral("UPDATE ZEP.BCUOPERATIVAS SET UopTel = UopTel WHERE SucCve = 1 AND UopCve = 4")});

    // A unit that does not exist yet is inserted with the typed values.
    Exec({QStringLiteral("DELETE FROM ZEP.BCUOPERATIVAS WHERE SucCve = 1 AND UopCve = 4")});
    messages.clear();
    Type("edtQVA1064", QStringLiteral("55 4444 4444"));
    Confirm();
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_EQ(frame->Panel(2), "Done");
    EXPECT_EQ(Unit("UopDir", 1, 4), "CALLE NORTE 4");
    EXPECT_EQ(Unit("UopTel", 1, 4), "55 4444 4444");
    EXPECT_EQ(Unit("UopEdo", 1, 4), "0");
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, UnitCatalog, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);
