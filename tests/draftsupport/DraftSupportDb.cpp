/*
 * Fills the database for the draft-support tests and lets a test act while a modal call blocks it.
 * SetUp registers the screens, runs the base set-up and then inserts the catalogue, branch and
 * heading rows; the invoice and draft tables get none here, so a test adds its own. Later and
 * WhenOpen have to be called before the blocking call, because their timers fire inside the event
 * loop that call runs.
 */
#include "DraftSupportDb.h"

#include "revenue/draftsupport/DraftSupport.h"
#include "tests/support/UserInput.h"

#include <QPointer>
#include <QTimer>

namespace draftsupporttest {
namespace {

// The menus go in as 2 and then 1, so insertion order differs from number order. KGM and XKG share
// a description, so the text alone does not identify a unit. The area of branch 4 gives a lookup
// for branch 3 a row to leave out.
const QStringList kRows = {
    // Product keys: two share a description, one is upper case.
    QStringLiteral("INSERT INTO ZEP.C_CVEPRODSERV (c_ClaveProdServ, c_Desc_ProdServ) VALUES ('50131702', 'Leche')"),
    QStringLiteral("INSERT INTO ZEP.C_CVEPRODSERV (c_ClaveProdServ, c_Desc_ProdServ) VALUES ('50131704', 'Leche en polvo')"),
    QStringLiteral("INSERT INTO ZEP.C_CVEPRODSERV (c_ClaveProdServ, c_Desc_ProdServ) VALUES ('50131799', 'CAFE CON LECHE')"),
    QStringLiteral("INSERT INTO ZEP.C_CVEPRODSERV (c_ClaveProdServ, c_Desc_ProdServ) VALUES ('50131800', 'Queso')"),
    QStringLiteral("INSERT INTO ZEP.C_CVEPRODSERV (c_ClaveProdServ, c_Desc_ProdServ) VALUES ('50131801', 'Queso')"),
    QStringLiteral("INSERT INTO ZEP.C_CVEPRODSERV (c_ClaveProdServ, c_Desc_ProdServ) VALUES ('84111506', 'Servicios de facturación')"),
    QStringLiteral("INSERT INTO ZEP.C_CVEUNIDAD (c_ClaveUnidad, c_Desc_Unidad) VALUES ('H87', 'Pieza')"),
    QStringLiteral("INSERT INTO ZEP.C_CVEUNIDAD (c_ClaveUnidad, c_Desc_Unidad) VALUES ('E48', 'Unidad de servicio')"),
    QStringLiteral("INSERT INTO ZEP.C_CVEUNIDAD (c_ClaveUnidad, c_Desc_Unidad) VALUES ('KGM', 'Kilogramo')"),
    QStringLiteral("INSERT INTO ZEP.C_CVEUNIDAD (c_ClaveUnidad, c_Desc_Unidad) VALUES ('XKG', 'Kilogramo')"),
    QStringLiteral("INSERT INTO ZEP.DIFMENU (ZEZMenuNo, ZEZMenuConcepto) VALUES (2, 'LECHE, GALLETA INTEGRAL Y AMARANTO')"),
    QStringLiteral("INSERT INTO ZEP.DIFMENU (ZEZMenuNo, ZEZMenuConcepto) VALUES (1, 'LECHE, CEREAL Y FRUTA DESHIDRATADA')"),
    // Branch 3, its unit 1 with its series and warehouse 5, and the areas.
    QStringLiteral("INSERT INTO ZEP.VW_SUCURSAL_VOSK (SucCve, SucDesc) VALUES (3, 'Sucursal Puebla de los Angeles y Region Centro Sur')"),
    QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon, UopDir, UopTel, UopCp, UopSerFact, UopSerRec, UopSerNoCre, UopSerNoCar) "
                   "VALUES (3, 1, 'Unidad Puebla Centro', 'Av. Reforma 100', '222 555 0301', 72000, 'FP', 'RP', 'NCP', 'NDP')"),
    QStringLiteral("INSERT INTO ZEP.VW_ALM_VOSK (SucCve, UopCve, AlmCve, AlmDes) VALUES (3, 1, 5, 'ALMACEN GENERAL DE PUEBLA PARA DESAYUNOS')"),
    QStringLiteral("INSERT INTO CATALOGOS.AREAS (SUCCVE, UNICVE, AREACVE, AREANOM) VALUES (3, 1, 20, 'FINANZAS')"),
    QStringLiteral("INSERT INTO CATALOGOS.AREAS (SUCCVE, UNICVE, AREACVE, AREANOM) VALUES (4, 1, 30, 'COMERCIAL')"),
    // Heading data of the reports.
    QStringLiteral("INSERT INTO ZEP.CONTROL (crempres, crnomemp) VALUES (3, 'VELMORA PUEBLA')"),
    QStringLiteral("INSERT INTO ZEP.CONTROL1 (crempres, crsucurs, crnomsuc) VALUES (3, 1, 'UNIDAD PUEBLA')"),
    QStringLiteral("INSERT INTO ZEP.CONTROL2 (crempres, crsucurs, cralmace, crnomalm) VALUES (3, 1, 5, 'ALMACEN DESAYUNOS')"),
    QStringLiteral("INSERT INTO ZEP.CONTROL2 (crempres, crsucurs, cralmace, crnomalm) VALUES (3, 1, 0, 'CENTRAL')"),
};

// Names each table kRows fills, plus FACT, FACTTMP and FACTTMP1, which the tests fill themselves.
// A table added to kRows belongs here too.
const QStringList kResetTables = {
    QStringLiteral("ZEP.C_CVEPRODSERV"), QStringLiteral("ZEP.C_CVEUNIDAD"), QStringLiteral("ZEP.DIFMENU"),
    QStringLiteral("ZEP.VW_SUCURSAL_VOSK"), QStringLiteral("ZEP.BCUOPERATIVAS"), QStringLiteral("ZEP.VW_ALM_VOSK"),
    QStringLiteral("CATALOGOS.AREAS"), QStringLiteral("ZEP.CONTROL"), QStringLiteral("ZEP.CONTROL1"),
    QStringLiteral("ZEP.CONTROL2"), QStringLiteral("ZEP.FACT"), QStringLiteral("ZEP.FACTTMP1"),
    QStringLiteral("ZEP.FACTTMP")};

} // namespace

DraftSupportDb::DraftSupportDb()
    : ScreenTest({.demo = false, .resetTables = kResetTables}, {QStringLiteral("Default"), QStringLiteral("cataoracle")})
{
}

void DraftSupportDb::SetUp()
{
    revenue::RegisterDraftSupportScreens();
    ScreenTest::SetUp();
    // A skip or fatal failure in the base set-up only ends that function, so it is checked here
    // before rows are inserted.
    if (IsSkipped() || HasFatalFailure())
        return;
    Exec(kRows);
}

void DraftSupportDb::Later(std::function<void()> action) { QTimer::singleShot(0, zeptest::ThisTest(), std::move(action)); }

void DraftSupportDb::WhenOpen(qv::QVScreen& screen, std::function<void()> action)
{
    // The screen may be destroyed before the timer fires; the QPointer then reads null and the
    // action is dropped.
    QPointer<qv::QVScreen> s(&screen);
    QTimer::singleShot(10, zeptest::ThisTest(), [s, action = std::move(action)]() mutable {
        if (!s)
            return;
        // Being open is not enough: a screen still initialising is waited for as well. Each round
        // starts a new 10 ms timer and moves the action into it, so the action runs at most once.
        if (!s->isOpen() || s->isInitialising()) {
            WhenOpen(*s, std::move(action));
            return;
        }
        action();
    });
}

} // namespace draftsupporttest
