// The single window's provider catalog as the clerk works it from UPELDORIX's
// menu: a provider added through the add screen and the provider transaction
// (numbered when it closes), found again, changed, exported and deleted.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QApplication>
#include <QLineEdit>

namespace {

using userpath::User;

using SingleWindowProvidersPath = userpath::ProgramTest;

// A field's text, read on the program's thread.
QString fieldNow(const QString& field) {
    // The screen is looked up anew at each call, so the answer belongs to whichever screen is
    // active at that moment. A missing screen or field gives a marker text instead of an empty
    // one, so it can't be mistaken for a blank field.
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}

// The helper itself neither clears the field nor presses Tab.
void TypeInto(User& u, const QString& field, const QString& text) {
    u.ClickWidget(field);
    u.Type(text);
}

// The steps form one chain: the search, the change, the export and the deletion all work on the
// provider added first.
TEST_P(SingleWindowProvidersPath, ProviderAddedChangedExportedAndDeleted) {
    // the number after the last the providers' counter handed out
    const QString next = QString::number(
        Peek(QStringLiteral("SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 2 AND "
                            "folio2 = 2"))
            .toInt() +
        1);
    // The counter is read before the program starts, because adding the provider uses the next
    // number: a CPfolio of 7 makes next "8", and a result that is not a number counts as 0 and
    // gives "1".
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Proveedores de bienes y servicios")});
        u.WaitScreen(QStringLiteral("WCPCATPROV"));

        // Add: the RFC in its three parts, then the provider's data.
        u.Click(QStringLiteral("Agregar registro"));
        u.WaitScreen(QStringLiteral("WCPINSERTAPROV"));
        // NUEV, 800101 and AB1 join to NUEV800101AB1, the key expected in the transaction, in the
        // grid and in the closing query.
        TypeInto(u, QStringLiteral("edtQVVR"), QStringLiteral("NUEV"));
        TypeInto(u, QStringLiteral("edtQVVF"), QStringLiteral("800101"));
        TypeInto(u, QStringLiteral("edtQVVC"), QStringLiteral("AB1"));
        u.Click(QStringLiteral("Confirmar"));
        u.WaitScreen(QStringLiteral("TCPPROVEEDORES"));
        EXPECT_EQ(fieldNow(QStringLiteral("edtQVA395")), QStringLiteral("NUEV800101AB1"));
        TypeInto(u, QStringLiteral("edtQVA368"), QStringLiteral("ROSA"));
        TypeInto(u, QStringLiteral("edtQVA365"), QStringLiteral("NUEVO"));
        TypeInto(u, QStringLiteral("edtQVA366"), QStringLiteral("LARA"));
        u.Choose(QStringLiteral("cmbQVA362"), QStringLiteral("Servicios"));
        u.Choose(QStringLiteral("cmbQVA363"), QStringLiteral("Local"));
        TypeInto(u, QStringLiteral("edtQVA369"), QStringLiteral("Calle Uno"));
        TypeInto(u, QStringLiteral("edtQVA370"), QStringLiteral("5"));
        TypeInto(u, QStringLiteral("edtQVA372"), QStringLiteral("Centro"));
        u.Choose(QStringLiteral("dynQVA373"), QStringLiteral("JALISCO"));
        u.Choose(QStringLiteral("cmbQVA375"), QStringLiteral("ZAPOPAN"));
        TypeInto(u, QStringLiteral("edtQVA379"), QStringLiteral("rosa@correo.mx"));
        u.Click(QStringLiteral("Btn_enter"));
        u.WaitMessage(QStringLiteral("La clave que se le asigno al proveedor es: ") + next);
        // After an addition the transaction returns to the add screen, which has to be closed to
        // reach the catalog; after a change it returns to the catalog directly.
        u.WaitScreen(QStringLiteral("WCPINSERTAPROV"));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("WCPCATPROV"));

        // Found by its RFC and changed.
        TypeInto(u, QStringLiteral("edtQVVCpprovrfc"), QStringLiteral("NUEV"));
        // The filter holds just the first four letters, while the wait is for the full RFC. Row 0
        // is then clicked, which needs the new provider to be first in the filtered list.
        u.Press(Qt::Key_F5);
        u.WaitRow(QStringLiteral("ctrS4gs"), 0, QStringLiteral("NUEV800101AB1"));
        u.ClickCell(QStringLiteral("ctrS4gs"), 0, 0);
        u.Click(QStringLiteral("Modificar"));
        u.WaitScreen(QStringLiteral("TCPPROVEEDORES"));
        TypeInto(u, QStringLiteral("edtQVA378"), QStringLiteral("3312345678"));
        u.Click(QStringLiteral("Btn_enter"));
        u.WaitScreen(QStringLiteral("WCPCATPROV"));

        // Exported from its number on.
        u.Click(QStringLiteral("Export_Catalogo"));
        // The number may be typed only once the modal window is up, or the keys would go to the
        // catalog screen.
        u.WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }, QStringLiteral("the report's question"));
        u.Type(next);
        u.ClickInWindow(QStringLiteral("AskBtn0"));
        u.WaitMessage(QStringLiteral("El archivo quedo guardado como: BIENES_S1_U1_"));

        // Deleted after the question.
        u.ClickCell(QStringLiteral("ctrS4gs"), 0, 0);
        u.Click(QStringLiteral("Eliminar"));
        // No step here answers the question; the count of 0 after the run shows that the deletion
        // went through.
        u.WaitMessage(QStringLiteral("Realmente desea eliminar estos datos?"));
        u.WaitScreen(QStringLiteral("WCPCATPROV"));
        u.CloseBox();
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    // A count of 0 alone would also fit a provider never stored; the earlier wait for its grid row
    // rules that out.
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CPPROVEEDORES WHERE CPprovrfc = 'NUEV800101AB1'")),
              QStringLiteral("0"));
    // This must be an ASSERT: with an empty list the next line would read an element that does not
    // exist.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].contains(QStringLiteral("BIENES_S1_U1_"))) << opened[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, SingleWindowProvidersPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
