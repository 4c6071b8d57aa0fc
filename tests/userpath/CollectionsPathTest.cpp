// The collections clerk's day on the collections panels, reached as the
// program reaches them: by their handler ids (no menu entry leads to them).
// On the control panel the clerk applies a collection, takes the collection
// data off another invoice, clears a review date, sends the list to a
// workbook and prints the control report; on the follow-up panel gives an
// invoice its review date, cancels an invoice against its credit note, sends
// that list to a workbook and prints the review report. The files are the
// ones typed into the real save dialog, read back afterwards.
#include "Program.h"

#include "tests/support/PdfText.h"
#include "workbook/WorkbookReader.h"

#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>

namespace {

using userpath::User;

const QString kGrid = QStringLiteral("ctrS36gs");
constexpr int kSerieColumn = 11, kFolioColumn = 12;

class CollectionsPath : public userpath::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The demo's clerk may take collection data off documents.
        AddSettings(QStringLiteral("UTERVAL"), "[UTERVAL]\nUndoCollectionAccounts=admin, captura\n");
    }

    // The main object runs the handler of that id, as its menu would.
    static void RunHandler(User& u, const QString& id)
    {
        u.Act(
            [id]() -> QString {
                for (QWidget* w : QApplication::allWidgets())
                    if (auto* s = qobject_cast<qv::QVScreen*>(w); s && s->screenName() == QLatin1String("UTERVAL")) {
                        s->QVDspMnu(BQVM_MOD::MenuBar(), id);
                        return {};
                    }
                return QStringLiteral("no main object");
            },
            QStringLiteral("the handler ") + id);
    }

    // The panel's rows: "series-folio" of every row of the grid.
    static QStringList ListedNow()
    {
        QStringList out;
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        auto* g = s ? s->findChild<QAbstractItemView*>(kGrid) : nullptr;
        if (!g)
            return out;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            out << g->model()->index(r, kSerieColumn).data().toString().trimmed() + u'-' +
                       g->model()->index(r, kFolioColumn).data().toString().trimmed();
        return out;
    }

    // Ticks the row of that folio: its folio cell clicked, then left to its
    // mark and the space bar.
    static void Tick(User& u, const QString& folio)
    {
        const int row = u.WaitRow(kGrid, kFolioColumn, folio);
        u.ClickCell(kGrid, row, kFolioColumn);
        for (int i = 0; i < kFolioColumn - 9; ++i)
            u.Press(Qt::Key_Left);
        u.Press(Qt::Key_Space);
    }

    // The texts the active screen shows on its labels.
    static QStringList LabelsNow()
    {
        QStringList out;
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        for (const QLabel* l : s ? s->findChildren<QLabel*>() : QList<QLabel*>())
            if (l->isVisible())
                out << l->text();
        return out;
    }

    // The text of a box of the active screen.
    static QString FieldNow(const QString& name)
    {
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        auto* e = s ? s->findChild<QLineEdit*>(name) : nullptr;
        return e ? e->text().trimmed() : QStringLiteral("<no %1>").arg(name);
    }

    static void WaitGone(User& u, const QString& document)
    {
        u.WaitUntil([document] { return !ListedNow().contains(document); }, document + QStringLiteral(" gone"));
    }

    // The PDF's text once the program has written it whole.
    static QString PdfWritten(User& u, const QString& path, const QString& title)
    {
        QString text;
        u.WaitUntil(
            [&] {
                if (QFileInfo(path).size() == 0)
                    return false;
                text = zeptest::PdfText(path, {QStringLiteral("-layout")});
                return text.contains(title);
            },
            QStringLiteral("the PDF ") + path);
        return text;
    }

    QString Fact(const QString& series, const QString& folio, const QString& column)
    {
        return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACT WHERE emfc = 1 AND scfc = 2 AND alfc = 2 AND numser = '%2' "
                                   "AND numfact = '%3'")
                        .arg(column, series, folio))
            .trimmed();
    }
};

TEST_P(CollectionsPath, TheClerkAppliesAndUndoesCollectionsExportsAndPrints)
{
    // The clerk means it: "Sí", though "No" is preselected.
    answerYes = {QStringLiteral("¿Está seguro de marcar las facturas seleccionadas como NO cobradas?")};
    QTemporaryDir out;
    const QString book = QDir(out.path()).filePath(QStringLiteral("cobranza.xlsx"));
    const QString pdf = QDir(out.path()).filePath(QStringLiteral("cobranza.pdf"));
    QStringList listed;
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        RunHandler(u, QStringLiteral("Id_actualiza_cobranza"));
        u.WaitScreen(QStringLiteral("WWPCONTROLCOBRANZAVW"));
        // empty until the first reload
        EXPECT_TRUE(u.Ask([] { return ListedNow(); }).isEmpty());
        // every document of the year, reviewed or not
        u.TypeOver(QStringLiteral("edtQVVVfechainicio"), QStringLiteral("01/01/2026"));
        u.TypeOver(QStringLiteral("edtQVVVfecharevini"), QString());
        u.TypeOver(QStringLiteral("edtQVVVfecharevfin"), QString());
        u.Click(QStringLiteral("Renovar"));
        u.WaitRow(kGrid, kFolioColumn, QStringLiteral("00000101"));
        listed = u.Ask([] { return ListedNow(); });

        // A collection in cash to BANAMEX.
        Tick(u, QStringLiteral("00000101"));
        u.Click(QStringLiteral("Aplicar Cobro"));
        u.WaitScreen(QStringLiteral("WWPAPLICACOBROFACTURA"));
        u.Choose(QStringLiteral("cmbQVVformacobro"), QStringLiteral("Efectivo"));
        u.Choose(QStringLiteral("cmbQVVbancoabono"), QStringLiteral("BANAMEX"));
        u.Choose(QStringLiteral("cmbQVVcuentaabono"), QStringLiteral("0123456789"));
        u.Click(QStringLiteral("Aceptar"));
        u.WaitMessage(QStringLiteral("Terminado"));
        u.WaitScreen(QStringLiteral("WWPCONTROLCOBRANZAVW"));
        WaitGone(u, QStringLiteral("CB-00000101"));

        // The collection data taken off an invoice marked collected without its date.
        Tick(u, QStringLiteral("00000105"));
        u.Click(QStringLiteral("Quitar datos de Cobro"));
        u.WaitMessage(QStringLiteral("¿Está seguro de marcar las facturas seleccionadas como NO cobradas?"));
        u.WaitScreen(QStringLiteral("WWPCONTROLCOBRANZAVW"));

        // The review date cleared.
        Tick(u, QStringLiteral("00000102"));
        u.Click(QStringLiteral("Quita Fecha de Revisión"));
        u.WaitMessage(QStringLiteral("La factura ya no tiene fecha de revisión..."));
        u.WaitScreen(QStringLiteral("WWPCONTROLCOBRANZAVW"));

        // The list to a workbook, then the control report to a PDF.
        u.Click(QStringLiteral("Imprimir"));
        u.WaitScreen(QStringLiteral("WWPSELECTFORMATO"));
        u.Click(QStringLiteral("Excel"));
        u.SaveAs(book);
        u.WaitMessage(QStringLiteral("El archivo fue generado exitosamente en ") + QDir::toNativeSeparators(book));
        u.WaitScreen(QStringLiteral("WWPCONTROLCOBRANZAVW"));
        u.Click(QStringLiteral("Imprimir"));
        u.WaitScreen(QStringLiteral("WWPSELECTFORMATO"));
        u.Click(QStringLiteral("PDF"));
        u.SaveAs(pdf);
        u.WaitScreen(QStringLiteral("WWPCONTROLCOBRANZAVW"));
        const QString text = PdfWritten(u, pdf, QStringLiteral("Reporte de Control de Cobranza"));
        for (const char* want : {"00000102", "00000105", "Programa:"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(want))) << want << "\n" << text.toStdString();
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_TRUE(listed.contains(QStringLiteral("CB-00000102"))) << listed.join(u' ').toStdString();
    EXPECT_FALSE(listed.contains(QStringLiteral("CB-00000103")));   // collected
    EXPECT_FALSE(listed.contains(QStringLiteral("CB-00000104")));   // cancelled

    // applied: cash, the bank kept, one queue row
    EXPECT_EQ(Fact(QStringLiteral("CB"), QStringLiteral("00000101"), QStringLiteral("statuspago")), QStringLiteral("1"));
    EXPECT_EQ(Fact(QStringLiteral("CB"), QStringLiteral("00000101"), QStringLiteral("formapago")), QStringLiteral("3"));
    EXPECT_NE(Fact(QStringLiteral("CB"), QStringLiteral("00000101"), QStringLiteral("fechapago")).left(4),
              QStringLiteral("0001"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.BKTEMFACT WHERE FSerieDoc = 'CB' AND FFolioDoc = '00000101'")), QStringLiteral("1"));
    // undone
    EXPECT_EQ(Fact(QStringLiteral("CB"), QStringLiteral("00000105"), QStringLiteral("statuspago")), QStringLiteral("0"));
    EXPECT_EQ(Fact(QStringLiteral("CB"), QStringLiteral("00000105"), QStringLiteral("fechapago")).left(10),
              QStringLiteral("0001-01-01"));
    // review date cleared
    EXPECT_EQ(Fact(QStringLiteral("CB"), QStringLiteral("00000102"), QStringLiteral("fecrevision")).left(10),
              QStringLiteral("0001-01-01"));

    // The workbook: the title row and one row per document listed at the time.
    const auto read = zeptest::ReadWorkbookFile(book);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    EXPECT_EQ(read.cells.value(QStringLiteral("H1")).value, QStringLiteral("Serie"));
    EXPECT_TRUE(read.cells.value(QStringLiteral("H1")).bold);
    EXPECT_EQ(read.cells.value(QStringLiteral("Y1")).value, QStringLiteral("Estatus"));
    QStringList rows;
    for (int r = 2; r <= read.rows; ++r)
        rows << read.cells.value(QStringLiteral("H%1").arg(r)).value + u'-' + read.cells.value(QStringLiteral("I%1").arg(r)).value;
    EXPECT_FALSE(rows.contains(QStringLiteral("CB-00000101")));
    EXPECT_TRUE(rows.contains(QStringLiteral("CB-00000102")));
    EXPECT_EQ(rows.size(), listed.size() - 1);
}

TEST_P(CollectionsPath, TheClerkFollowsUpReviewsCancelsExportsAndPrints)
{
    QTemporaryDir out;
    const QString book = QDir(out.path()).filePath(QStringLiteral("seguimiento.xlsx"));
    const QString pdf = QDir(out.path()).filePath(QStringLiteral("revision.pdf"));
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        RunHandler(u, QStringLiteral("Id_seguimiento"));
        u.WaitScreen(QStringLiteral("WWSEGUIMIENTOX"));
        u.TypeOver(QStringLiteral("edtQVVVfechainicio"), QStringLiteral("01/01/2026"));
        u.Click(QStringLiteral("Renovar"));
        u.WaitRow(kGrid, kFolioColumn, QStringLiteral("00000106"));
        // documents with a review or collection date are not followed up
        const QStringList listed = u.Ask([] { return ListedNow(); });
        EXPECT_FALSE(listed.contains(QStringLiteral("CB-00000102"))) << listed.join(u' ').toStdString();
        EXPECT_FALSE(listed.contains(QStringLiteral("CB-00000103")));

        // A review date for one invoice.
        Tick(u, QStringLiteral("00000101"));
        u.Click(QStringLiteral("Asignar Fecha de Revisión"));
        u.WaitScreen(QStringLiteral("WASIGNARFECHAREVISION"));
        const QStringList asked = u.Ask([] { return LabelsNow(); });
        EXPECT_TRUE(asked.contains(QStringLiteral("Por favor, ingrese una fecha de revisón para los elementos seleccionados.")))
            << asked.join(u'|').toStdString();
        EXPECT_TRUE(asked.contains(QStringLiteral("Fecha: "))) << asked.join(u'|').toStdString();
        // a date that is none is told and emptied
        u.TypeOver(QStringLiteral("edtQVVFecharev"), QStringLiteral("31/02/2025"));
        u.Press(Qt::Key_Tab);
        EXPECT_EQ(u.WaitMessage(QStringLiteral("Fecha inv")), QStringList{QStringLiteral("Fecha inválida")});
        u.WaitUntil([] { return FieldNow(QStringLiteral("edtQVVFecharev")).isEmpty(); },
                    QStringLiteral("the impossible review date emptied"));
        u.TypeOver(QStringLiteral("edtQVVFecharev"), QStringLiteral("18/12/2026"));
        u.Click(QStringLiteral("Aceptar"));
        u.WaitScreen(QStringLiteral("WWSEGUIMIENTOX"));
        WaitGone(u, QStringLiteral("CB-00000101"));

        // An invoice cancelled against its credit note, the note's folio typed short.
        Tick(u, QStringLiteral("00000106"));
        u.Click(QStringLiteral("Cancelar Documento"));
        u.WaitScreen(QStringLiteral("WWPCANCELAFACT"));
        const QStringList cancelAsks = u.Ask([] { return LabelsNow(); });
        EXPECT_TRUE(cancelAsks.contains(QStringLiteral("Asigne los siguientes datos para cancelar el CFD:")))
            << cancelAsks.join(u'|').toStdString();
        u.TypeOver(QStringLiteral("edtQVVNumfactx"), QStringLiteral("106"));
        u.Click(QStringLiteral("Aceptar"));
        u.WaitMessage(QStringLiteral("La facura fue cancelada..."));
        u.WaitScreen(QStringLiteral("WWSEGUIMIENTOX"));

        // The list to a workbook, then the review report to a PDF.
        u.Click(QStringLiteral("Enviar a Excel"));
        u.SaveAs(book);
        u.WaitMessage(QStringLiteral("El archivo fue generado exitosamente en ") + QDir::toNativeSeparators(book));
        u.WaitScreen(QStringLiteral("WWSEGUIMIENTOX"));
        u.Click(QStringLiteral("PDF"));
        u.SaveAs(pdf);
        u.WaitScreen(QStringLiteral("WWSEGUIMIENTOX"));
        const QString text = PdfWritten(u, pdf, QStringLiteral("REPORTE FECHA DE INGRESO A REVISION"));
        for (const char* want : {"00000101", "00000106", "18/12/26", "FOLIO DE LA FACTURA"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(want))) << want << "\n" << text.toStdString();
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));

        // The query panel and the commercial system's invoice link open by their handlers too.
        for (const auto& [id, screen] : {std::pair{"Id_consulta_cob", "WWCONSULTASX"},
                                         std::pair{"Id_consulta_y_envo_de_documentos", "WFACKELD"}}) {
            RunHandler(u, QString::fromLatin1(id));
            u.WaitScreen(QString::fromLatin1(screen));
            u.CloseBox();
            u.WaitScreen(QStringLiteral("UTERVAL"));
        }
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Fact(QStringLiteral("CB"), QStringLiteral("00000101"), QStringLiteral("fecrevision")).left(10),
              QStringLiteral("2026-12-18"));
    // both documents cancelled, each naming the other
    EXPECT_EQ(Fact(QStringLiteral("CB"), QStringLiteral("00000106"), QStringLiteral("cancelfac")), QStringLiteral("X"));
    EXPECT_EQ(Fact(QStringLiteral("CB"), QStringLiteral("00000106"), QStringLiteral("numserx")), QStringLiteral("NCN"));
    EXPECT_EQ(Fact(QStringLiteral("CB"), QStringLiteral("00000106"), QStringLiteral("numfactx")), QStringLiteral("00000106"));
    EXPECT_EQ(Fact(QStringLiteral("NCN"), QStringLiteral("00000106"), QStringLiteral("cancelfac")), QStringLiteral("X"));
    EXPECT_EQ(Fact(QStringLiteral("NCN"), QStringLiteral("00000106"), QStringLiteral("numserx")), QStringLiteral("CB"));

    const auto read = zeptest::ReadWorkbookFile(book);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    EXPECT_TRUE(read.cells.value(QStringLiteral("A1")).bold);
    EXPECT_GE(read.rows, 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, CollectionsPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
