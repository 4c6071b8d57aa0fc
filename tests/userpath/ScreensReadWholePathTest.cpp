// What the payables and single-window clerks read at 1280 × 800 on the
// screens that scroll sideways or hold long values: every caption, field,
// value, heading and the amounts, dates and keys of the first grid rows are
// shown whole, none scrolled out of its window.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStringList>

#include <functional>

namespace {

using userpath::User;

struct Screen {
    const char* name;
    QStringList path;
};

class ScreensReadWholePath : public userpath::ProgramTest {
protected:
    // The clerk is one of the payables program's privileged users, who
    // capture delivery notes.
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddSettings(QStringLiteral("UMOSKARIN"), "[UMOSKARIN]\nPrivilegedUsers=CAPTURA\n");
    }

    // What a clerk could not read whole on the screen the menu path opens,
    // each named after its screen; the screen is closed with its close box.
    static QStringList cutOn(User& u, const Screen& s, const std::function<void()>& fill = {}) {
        const QString name = QString::fromLatin1(s.name);
        u.Menu(s.path);
        u.WaitScreen(name);
        u.Idle();
        if (fill) fill();
        QStringList cut;
        for (const QString& c : u.CutAnything() + u.OutsideWorkArea()) cut << name + QStringLiteral(": ") + c;
        u.CloseBox();
        u.WaitClosed(name);
        return cut;
    }
};

QString fieldNow(const QString& field) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}

int gridRows(const QString& grid) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* g = s ? s->findChild<QAbstractItemView*>(grid) : nullptr;
    return g ? g->model()->rowCount() : -1;
}

const Screen kPayables[] = {
    {"TDATOS", {"Catálogos", "Datos de la empresa"}},
    {"TCPCONCEPTOS", {"Catálogos", "Conceptos para ajustes"}},
    {"WSELEC01", {"Procesos", "6 Selección de documentos para su pago"}},
};

TEST_P(ScreensReadWholePath, PayablesScreensAt1280) {
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.FrameSize(1280, 800);
        QStringList cut;
        for (const Screen& s : kPayables) cut << cutOn(u, s);
        // the delivery notes of the first supplier, with the lines its grid shows
        cut << cutOn(u, {"TCARGA", {"Procesos", "1  Captura y modificación de notas de entrada"}}, [&u] {
            u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA96")) == QStringLiteral("810"); },
                        QStringLiteral("the first note"));
            u.ClickCell(QStringLiteral("ctrS15gs"), 0, 0);
            u.WaitUntil([] { return gridRows(QStringLiteral("ctrS15gs")) > 1; }, QStringLiteral("the note's lines"));
            u.Idle();
        });
        EXPECT_EQ(cut, QStringList());
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

const Screen kSingleWindow[] = {
    {"WVUMAESTRO", {"Procesos", "Ventanilla Única", "1 Captura de facturas y elaboración de contra recibos"}},
    {"WVUSELECCCR", {"Procesos", "Ventanilla Única", "2 Selección de contra recibos para pago"}},
    {"TMAIZ", {"Procesos", "Maíz", "1 Captura de facturas de maíz"}},
    {"WMAIZ_CONTRATOS", {"Procesos", "Maíz", "4 Pase Automatico del Zavod a Contratos Maiz"}},
    {"WCANASTA_BAS", {"Procesos", "Maíz", "5 Zavod Canasta Basica"}},
    {"WMAREPORTES", {"Consultas", "Consulta de Facturas (Maíz)"}},
    {"WMAREPORTES1", {"Consultas", "Consulta pase Automático (Maíz)"}},
    {"WVUREPORTES", {"Reportes", "Bienes y servicios"}},
    {"WVUREPORTESAUDITA", {"Reportes", "Reporte De Contra Recibos / Contratos"}},
    {"WCANCELACR1", {"Utilerías", "Cancelacion de CR", "Cancelar Contra Recibo"}},
};

TEST_P(ScreensReadWholePath, SingleWindowScreensAt1280) {
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("ADMIN"), QStringLiteral("Admin1"));
        u.FrameSize(1280, 800);
        QStringList cut;
        for (const Screen& s : kSingleWindow) cut << cutOn(u, s);
        EXPECT_EQ(cut, QStringList());
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Engines, ScreensReadWholePath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
