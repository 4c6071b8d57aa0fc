// The treasury program's main menu object: which option opens what for which
// work area and user, the rights it checks and logs, its menu tree, tool bar
// and object factory.

#include "tests/support/ScreenTest.h"
#include "tests/support/TestSettings.h"

#include "treasury/shell/BCONDIS_MOD.h"
#include "treasury/shell/UKRAVEN.h"
#include "treasury/shell/UKRAVENFactory.h"

#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/QVMenuBar.h"
#include "security/SecurityProgram.h"

#include <QSettings>
#include <QToolBar>

#include <memory>
#include <optional>

namespace {

const QString kRefused = QStringLiteral("No esta Autorizado para Utilizar esta Opcion");
const QString kNotAuthorised = QStringLiteral("Usuario No Autorizado!");
const QString kMissing = QStringLiteral("Opción no disponible");

// Every object an entry can open; each records what it was called with.
const char* const kObjects[] = {
    "TFIRMASTESORERIA", "WABCCODIAREASAUT", "TFIRMSOL", "TVTABCO", "TCAPDISPONIBLE", "WABCDIS",
    "WABCDISPERSIONSUC", "WABCCONCENTRACION", "WAUTORIZADIS", "WDETAPLPAGOS", "WXCONSULTA", "WIMPTRAMITE",
    "RGASTOSSUCCONSDIS_MOD", "RGASTOSSUCDIS_MOD", "RCONCENTRACIONREC_MOD", "RRELDETDISPDIS_MOD",
    "RRELDETDISPCONS_MOD", "RRELDETDISPOFCDIS_MOD", "WRESUMENRECENV", "RRESUMENRECENVDIS_MOD",
    "WRESUMENRECENVDETA", "WRESUMENCON", "RRESUMENCON_MOD", "WRESUMENCONDIS", "RCONDIS_MOD", "RDETCONDIS_MOD",
    "WREP_CONSOLIDA",
};

struct Call {
    QString object;
    UKRAVEN::Args args;
};

class TreasuryShellTest : public zeptest::ScreenTest {
protected:
    TreasuryShellTest()
        : ScreenTest({.demo = true, .resetTables = {QStringLiteral("ZEP.LOGSYSTEM"), QStringLiteral("ZEP.USUARIO1")}}) {}
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        qv::security::SetProgram(qv::security::ParamsFor(QStringLiteral("UKRAVEN")));
        settings_.emplace();   // an INI file of its own, empty
        auto log = calls;
        for (const char* o : kObjects)
            UKRAVEN::RegisterTarget(QString::fromLatin1(o), [log, name = QString::fromLatin1(o)](UKRAVEN&, UKRAVEN::Args& a) {
                log->push_back({name, a});
                a.branch = 99;   // what a target changes comes back (but for copies)
            });
    }
    void TearDown() override {
        qv::security::Session::End();
        settings_.reset();
        qv::security::SetProgram(qv::security::ParamsFor(QStringLiteral("UTERVAL")));
        ScreenTest::TearDown();
    }
    // The shell of a logged user working in a branch and unit with an area.
    std::unique_ptr<UKRAVEN> LoggedIn(const QString& account, short branch, short unit, int area = 0) {
        qv::security::Session::Start(account);
        auto u = std::make_unique<UKRAVEN>();
        u->LoggedUser.UsuCta = account;
        u->frValues.SucCve = branch;
        u->frValues.UopCve = unit;
        u->frValues.User = account;
        u->UserArea = area;
        return u;
    }
    void Choose(UKRAVEN& u, const QString& id) { u.QVDspMnu(BQVM_MOD::MenuBar(), id); }
    int LogRows() { return Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.LOGSYSTEM")).toInt(); }

    std::shared_ptr<std::vector<Call>> calls = std::make_shared<std::vector<Call>>();
    std::optional<zeptest::TestSettings> settings_;
};

// One option chosen by a user in a work area: the messages shown, what
// opened (nothing: "") and whether a granted use was logged.
TEST_P(TreasuryShellTest, OptionsByRightAndWorkArea) {
    struct Case {
        const char* account;
        short branch, unit;
        int area;
        const char* id;
        QStringList messages;
        const char* opens;
        int logged;
    };
    // the weekly refusal: the right's answer, the branch and the area in 10 characters each
    auto weekly = [](const char* right, int branch, int area) {
        return kNotAuthorised + u' ' + QLatin1String(right) + u' ' + QString::number(branch).rightJustified(10) + u' ' +
               QString::number(area).rightJustified(10);
    };
    const Case cases[] = {
        // head office's branch 1, unit 2: the head-office-unit options are refused even with the right
        {"TESORERO", 1, 2, 0, "Id_reas_de_autorizacin", {kNotAuthorised}, "", 1},
        {"TESORERO", 1, 2, 0, "Id_captura_de_disponible", {kNotAuthorised}, "", 1},
        {"AUTORIZA500", 1, 2, 500, "Id_autoriza", {kNotAuthorised}, "", 1},
        {"TESORERO", 1, 2, 0, "Id_tesorera", {}, "TFIRMASTESORERIA", 1},
        {"TESORERO", 1, 2, 0, "Id_rep_consolida", {}, "WREP_CONSOLIDA", 1},
        // the same options at head office's unit 1
        {"TESORERO20", 20, 1, 0, "Id_reas_de_autorizacin", {}, "WABCCODIAREASAUT", 1},
        {"AUTORIZA500", 1, 1, 500, "Id_autoriza", {}, "WAUTORIZADIS", 1},
        {"TESORERO", 1, 1, 0, "Id_captura_de_disponible", {}, "TCAPDISPONIBLE", 1},
        // without the right: the rights check's message, then the option's own
        {"SUCURSAL7", 20, 1, 0, "Id_reas_de_autorizacin", {kRefused, kNotAuthorised}, "", 0},
        {"SUCURSAL7", 7, 3, 0, "Id_tesorera", {kRefused, kNotAuthorised}, "", 0},
        {"SUCURSAL7", 7, 3, 0, "Id_estado_tramite", {}, "WIMPTRAMITE", 1},
        {"TESORERO20", 7, 3, 0, "Id_tesorera", {kNotAuthorised}, "", 1},
        // options without a message of their own
        {"SUCURSAL7", 7, 3, 0, "Id_bancos", {kRefused}, "", 0},
        {"SUCURSAL7", 7, 3, 0, "Id_partidas", {kRefused}, "", 0},
        {"ADMIN", 7, 3, 0, "Id_partidas", {}, "", 1},   // checked and logged, nothing opens
        {"SUCURSAL7", 7, 3, 0, "Id_generacin_de_disponibilidad_lquida", {kRefused}, "", 0},
        // (its option is kept under the name the rights check gives it: granted and logged)
        {"ADMIN", 7, 3, 0, "Id_generacin_de_disponibilidad_lquida", {}, "WDETAPLPAGOS", 1},
        {"TESORERO", 1, 1, 0, "Id_generacin_de_disponibilidad_lquida", {}, "WDETAPLPAGOS", 1},
        // the two options that write data are checked and logged
        {"SUCURSAL7", 7, 3, 0, "Id_cdula_de_solicitud_de_recursos", {}, "TFIRMSOL", 1},
        {"AUTORIZA500", 1, 1, 500, "Id_cdula_de_solicitud_de_recursos", {kRefused, kNotAuthorised}, "", 0},
        {"SUCURSAL7", 7, 3, 0, "Id_concentracin_de_recursos", {}, "WABCCONCENTRACION", 1},
        {"TESORERO20", 20, 1, 0, "Id_concentracin_de_recursos", {kRefused, kNotAuthorised}, "", 0},
        // free options: no check, no log
        {"SUCURSAL7", 7, 3, 0, "Id_consulta_concentracin_y_dispersin_de_fondos", {}, "WXCONSULTA", 0},
        {"SUCURSAL7", 7, 3, 0, "Id_detalle_de_pagos_de_aplicacin", {}, "WDETAPLPAGOS", 0},
        // an entry without a handler, the pop-ups and the key command's empty id
        {"ADMIN", 1, 1, 0, "Id_prueba", {}, "", 0},
        {"ADMIN", 1, 1, 0, "Qv_edit", {}, "", 0},
        {"ADMIN", 1, 1, 0, "", {}, "", 0},
        {"ADMIN", 1, 1, 0, "id_tesorera", {}, "", 0},   // ids are compared with case
        // weekly expenses
        {"TESORERO20", 20, 1, 0, "Id_gastos_semanal", {}, "WABCDIS", 1},
        {"TESORERO", 1, 1, 0, "Id_gastos_semanal", {}, "WABCDIS", 1},
        {"SUCURSAL7", 7, 3, 0, "Id_gastos_semanal", {}, "WABCDISPERSIONSUC", 1},
        {"SUCURSAL7", 7, 3, 12, "Id_gastos_semanal", {weekly("S", 7, 12)}, "", 1},
        {"TESORERO", 1, 2, 0, "Id_gastos_semanal", {weekly("S", 1, 0)}, "", 1},
        {"AUTORIZA500", 20, 1, 500, "Id_gastos_semanal",
         {kRefused, weekly("N", 20, 500)}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2/%3 %4").arg(QLatin1String(c.account)).arg(c.branch).arg(c.unit).arg(QLatin1String(c.id)).toStdString());
        auto u = LoggedIn(QLatin1String(c.account), c.branch, c.unit, c.area);
        messages.clear();
        calls->clear();
        const int before = LogRows();
        Choose(*u, QLatin1String(c.id));
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(calls->empty() ? QString() : calls->front().object, QLatin1String(c.opens));
        EXPECT_LE(calls->size(), 1u);
        EXPECT_EQ(LogRows() - before, c.logged);
    }
}

// The reports and panels that depend on the branch and unit alone; the
// dispersion detail runs at most one of its three reports.
TEST_P(TreasuryShellTest, ReportVariantsByWorkArea) {
    struct Case {
        short branch, unit;
        const char* id;
        const char* opens;
    };
    const Case cases[] = {
        {5, 3, "Id_relacin_a_detalle_de_dispersin_de_recursos", "RRELDETDISPDIS_MOD"},
        {5, 0, "Id_relacin_a_detalle_de_dispersin_de_recursos", "RRELDETDISPCONS_MOD"},
        {1, 0, "Id_relacin_a_detalle_de_dispersin_de_recursos", "RRELDETDISPCONS_MOD"},
        {1, 1, "Id_relacin_a_detalle_de_dispersin_de_recursos", "RRELDETDISPOFCDIS_MOD"},
        {1, 2, "Id_relacin_a_detalle_de_dispersin_de_recursos", ""},
        {1, 1, "Id_movimientos_a_radicar", "RGASTOSSUCCONSDIS_MOD"},
        {20, 1, "Id_movimientos_a_radicar", "RGASTOSSUCCONSDIS_MOD"},
        {7, 3, "Id_movimientos_a_radicar", "RGASTOSSUCDIS_MOD"},
        {1, 1, "Id_resmen_de_recursos_enviados_a_sucursales", "WRESUMENRECENV"},
        {20, 1, "Id_resmen_de_recursos_enviados_a_sucursales", "RRESUMENRECENVDIS_MOD"},
        {1, 2, "Id_resumen_de_recursos_enviados_a_sucursales_por_fecha_de_solicitud_de_pago", "WRESUMENRECENVDETA"},
        {20, 1, "Id_resumen_de_recursos_enviados_a_sucursales_por_fecha_de_solicitud_de_pago", ""},
        {20, 1, "Id_resmen_de_concentracin_de_fondos", "WRESUMENCON"},
        {7, 3, "Id_resmen_de_concentracin_de_fondos", "RRESUMENCON_MOD"},
        {1, 2, "Id_concentracin_y_dispersin_de_fondos", "WRESUMENCONDIS"},
        {45, 1, "Id_concentracin_y_dispersin_de_fondos", "RCONDIS_MOD"},
        {45, 1, "Id_detalle_de_concentracin_y_dispersin_de_fondos", "RDETCONDIS_MOD"},
        {45, 1, "Id_relacin_a_detalle_de_concentracin_de_recursos", "RCONCENTRACIONREC_MOD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2 %3").arg(c.branch).arg(c.unit).arg(QLatin1String(c.id)).toStdString());
        auto u = LoggedIn(QStringLiteral("SUCURSAL7"), c.branch, c.unit);
        messages.clear();
        calls->clear();
        Choose(*u, QLatin1String(c.id));
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        EXPECT_EQ(calls->empty() ? QString() : calls->front().object, QLatin1String(c.opens));
        EXPECT_LE(calls->size(), 1u);
    }
}

// What a target gets, and what comes back of what it changes.
TEST_P(TreasuryShellTest, TargetsGetTheWorkAreaAndHandBackWhatTheyKeep) {
    auto u = LoggedIn(QStringLiteral("AUTORIZA500"), 1, 1, 500);
    Choose(*u, QStringLiteral("Id_autoriza"));
    ASSERT_EQ(calls->size(), 1u);
    EXPECT_EQ(calls->front().args.branch, 1);
    EXPECT_EQ(calls->front().args.unit, 1);
    EXPECT_EQ(calls->front().args.area, 500);
    EXPECT_EQ(calls->front().args.user, QStringLiteral("AUTORIZA500"));
    EXPECT_EQ(u->frValues.SucCve, 99);   // in-out: the value the target left
    // the fixed mode of the signatories and of the payments' detail
    u = LoggedIn(QStringLiteral("TESORERO"), 1, 1);
    calls->clear();
    Choose(*u, QStringLiteral("Id_tesorera"));
    u->frValues.SucCve = 1;
    Choose(*u, QStringLiteral("Id_generacin_de_disponibilidad_lquida"));
    u->frValues.SucCve = 1;
    Choose(*u, QStringLiteral("Id_detalle_de_pagos_de_aplicacin"));
    ASSERT_EQ(calls->size(), 3u);
    EXPECT_EQ((*calls)[0].args.mode, 1);
    EXPECT_EQ((*calls)[1].args.mode, 2);   // the generation
    EXPECT_EQ((*calls)[2].args.mode, 1);
    // head office's sending panel takes copies of the branch and unit
    u = LoggedIn(QStringLiteral("TESORERO20"), 20, 1);
    Choose(*u, QStringLiteral("Id_gastos_semanal"));
    EXPECT_EQ(u->frValues.SucCve, 20);
}

// Head-office accounts named in the settings reach the branch requests panel
// from branch 1, unit 2; the others get the refusal there.
TEST_P(TreasuryShellTest, ExemptedAccountsAtBranchOneUnitTwo) {
    ASSERT_TRUE(settings_->Set(QStringLiteral("UKRAVEN"), QStringLiteral("ExemptAccounts"), QStringLiteral("TESORERO")));
    // both have the right; only TESORERO is named
    struct Case { const char* account; const char* opens; int messages; };
    for (const Case& c : {Case{"TESORERO", "WABCDISPERSIONSUC", 0}, Case{"TESORERO20", "", 1}}) {
        SCOPED_TRACE(c.account);
        auto u = LoggedIn(QLatin1String(c.account), 1, 2);
        messages.clear();
        calls->clear();
        Choose(*u, QStringLiteral("Id_gastos_semanal"));
        EXPECT_EQ(calls->empty() ? QString() : calls->front().object, QLatin1String(c.opens));
        EXPECT_EQ(messages.size(), c.messages);
    }
}

// The rights check and the log take the session's account: a setting naming
// another account changes nothing.
TEST_P(TreasuryShellTest, RightsFollowTheSessionNotTheSettings) {
    QSettings("ZEP", "ZEP").setValue("Administracion/UserLogin", "ADMIN");
    auto u = LoggedIn(QStringLiteral("SUCURSAL7"), 1, 1);
    u->frValues.User = QStringLiteral("ADMIN");
    Choose(*u, QStringLiteral("Id_captura_de_disponible"));
    EXPECT_EQ(messages, (QStringList{kRefused, kNotAuthorised}));
    EXPECT_TRUE(calls->empty());
    Choose(*u, QStringLiteral("Id_estado_tramite"));
    EXPECT_EQ(calls->size(), 1u);
    EXPECT_EQ(Peek(QStringLiteral("SELECT LogUser FROM ZEP.LOGSYSTEM")), QStringLiteral("SUCURSAL7"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT LogObjName FROM ZEP.LOGSYSTEM")), QStringLiteral("ESTADO DEL TRAMITE"));
    QSettings("ZEP", "ZEP").remove("Administracion/UserLogin");
}

// The status report and the consolidated concentration report without their
// rights: the rights check's message, then the option's own, nothing opened
// and nothing logged; head office's regional treasurer holds the second.
TEST_P(TreasuryShellTest, ReportRightsRefusedShowBothMessages) {
    Exec({QStringLiteral("DELETE FROM ZEP.USUARIO1 WHERE UsuCta = 'SUCURSAL7' AND OpcID = 'Reptra'")});
    struct Case {
        const char* account;
        short branch, unit;
        const char* id;
        QStringList messages;
        const char* opens;
    };
    const Case cases[] = {
        {"SUCURSAL7", 7, 3, "Id_estado_tramite", {kRefused, kNotAuthorised}, ""},
        {"SUCURSAL7", 20, 1, "Id_rep_consolida", {kRefused, kNotAuthorised}, ""},
        {"TESORERO20", 20, 1, "Id_rep_consolida", {}, "WREP_CONSOLIDA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto u = LoggedIn(QLatin1String(c.account), c.branch, c.unit);
        messages.clear();
        calls->clear();
        const int before = LogRows();
        Choose(*u, QLatin1String(c.id));
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(calls->empty() ? QString() : calls->front().object, QLatin1String(c.opens));
        EXPECT_EQ(LogRows() - before, c.messages.isEmpty() ? 1 : 0);
    }
}

// An object nobody plugged in: the message, and its name in the status bar.
TEST_P(TreasuryShellTest, UnbuiltTargetAnswersNotAvailable) {
    auto u = LoggedIn(QStringLiteral("SUCURSAL7"), 7, 3);
    UKRAVEN::RemoveTarget(QStringLiteral("RDETCONDIS_MOD"));
    Choose(*u, QStringLiteral("Id_detalle_de_concentracin_y_dispersin_de_fondos"));
    EXPECT_TRUE(calls->empty());
    EXPECT_EQ(messages, QStringList{kMissing});
    EXPECT_EQ(frame->Panel(3), QStringLiteral("RDETCONDIS_MOD"));
}

INSTANTIATE_TEST_SUITE_P(Engines, TreasuryShellTest, zeptest::BothEngines(), zeptest::EngineName);

TEST(TreasuryMenu, BuiltOnceKeptWhileCurrentAndBuiltAgainAfterTheDefaultMenu) {
    qv::MainForm frame(QStringLiteral("ZEP"));
    auto& mb = BQVM_MOD::MenuBar();
    BQVM_MOD::CurrentMenu.clear();
    BCONDIS_MOD::BuildMenu(mb, &frame, 0);
    BCONDIS_MOD::BuildMenu(mb, &frame, 0);   // the current menu: nothing added
    EXPECT_EQ(mb.ItemCount(), 33);
    EXPECT_EQ(mb.ItemTotal(), 33);
    EXPECT_EQ(BQVM_MOD::CurrentMenu, QStringLiteral("BCONDIS"));
    EXPECT_EQ(mb.GetLevel(QStringLiteral("Id_catlgos")), 2);
    EXPECT_EQ(mb.GetLevel(QStringLiteral("Id_rep_consolida")), 33);
    EXPECT_EQ(mb.GetLevel(QStringLiteral("Id_ingresos")), 10);   // the first of the two pop-ups of that id
    EXPECT_EQ(mb.Caption(QStringLiteral("Id_prueba")), QStringLiteral("Resumen de Recursos Enviados"));
    int used = 0;
    for (int i = 1; i <= mb.ItemCount(); ++i)
        if (const auto* e = mb.entry(i); e && e->kind == 2) ++used;
    EXPECT_EQ(used, 32);
    BQVM_MOD::DefaultMenu(mb, &frame, 0);
    EXPECT_EQ(mb.GetLevel(QStringLiteral("Id_prueba")), 0);
    BCONDIS_MOD::BuildMenu(mb, &frame, 0);
    EXPECT_EQ(mb.GetLevel(QStringLiteral("Id_prueba")), 32);

    // the tool bar: one separator, built once
    QToolBar bar;
    BQVM_MOD::CurrentToolBar.clear();
    BCONDIS_MOD::BuildToolBar(BQVM_MOD::ToolBar(), &bar);
    BCONDIS_MOD::BuildToolBar(BQVM_MOD::ToolBar(), &bar);
    ASSERT_EQ(bar.actions().size(), 1);
    EXPECT_TRUE(bar.actions().front()->isSeparator());
    BQVM_MOD::CurrentMenu.clear();
    BQVM_MOD::CurrentToolBar.clear();
}

TEST(TreasuryFactory, ExactNamesOfTheLoginTypesOnly) {
    for (const char* name : {"Usuario", "Sitios.SitioItem", "Usuario.Opcion", "WS_LOGIN_WSLoginLdap", "STDlogin"})
        EXPECT_TRUE(UKRAVENFactory::Create(QLatin1String(name))) << name;
    EXPECT_NE(UKRAVENFactory::Create(QStringLiteral("Usuario")), UKRAVENFactory::Create(QStringLiteral("Usuario")));
    for (const char* name : {"usuario", "Usuario ", "", "CFD.Concepto"})
        EXPECT_FALSE(UKRAVENFactory::Create(QLatin1String(name))) << name;
}

} // namespace
