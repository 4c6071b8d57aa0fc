#include "revenue/lookups/TCATPROV.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

using namespace qv::screens;

namespace revenue {

namespace {

const QStringList kProvKeys = {QStringLiteral("provcls"), QStringLiteral("provnum")};

// Revenue documents and drafts that name the provider as their client
// (client type 3, providers of class 1) also keep it from being deleted.
bool refuseClientOfDocuments(TransactionScreen& s)
{
    if (s.Attr(1, QStringLiteral("provcls")).toInt() != 1)
        return true;
    const struct {
        const char* cursor;
        const char* sql;
        const char* description;
    } checks[] = {
        {"T008116", "SELECT tipcte FROM ZEP.FACT WHERE tipcte = 3 AND ncliente = ?", "Documentos fiscales"},
        {"T008117", "SELECT tipctetmp FROM ZEP.FACTTMP WHERE tipctetmp = 3 AND nclientetmp = ?",
         "Documentos fiscales en captura"},
    };
    for (const auto& chk : checks) {
        auto& c = s.ScreenCursor(QString::fromLatin1(chk.cursor), QString::fromLatin1(chk.sql));
        c.SetLong(1, s.Attr(1, QStringLiteral("provnum")).toInt());
        const int st = c.FetchFirst();
        c.Close();
        if (st == 0) {
            qv::ShowMessage(QStringLiteral("Eliminación no válida, hay información en \"%1\"")
                                .arg(QString::fromUtf8(chk.description)),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            return false;
        }
    }
    return true;
}

// Nothing is typed on this screen, so an insert only happens when the
// provider shown was deleted by another user meanwhile: the key check then
// found no row. Writing would store the provider again with empty values.
bool refuseInsert(TransactionScreen& s, int level, const QString& mode)
{
    if (level != 1 || mode != QLatin1String("INS"))
        return true;
    if (s.Attr(1, QStringLiteral("provcls")).toInt() != 0 || s.Attr(1, QStringLiteral("provnum")).toInt() != 0)
        qv::ShowMessage(QStringLiteral("PROV fue modificada."), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    return false;
}

} // namespace

const TransactionDecl& TCATPROV::Declaration()
{
    static const TransactionDecl decl = [] {
        TransactionDecl d;
        d.object = QStringLiteral("TCATPROV");
        d.caption = QStringLiteral("Catálogo de Proveedores");
        d.width = 8475;
        d.height = 4425;
        d.selectionList = QStringLiteral("WQV00D0");

        LevelDecl& h = d.header;
        h.table = QStringLiteral("ZEP.PROV");
        h.description = QStringLiteral("prov");
        h.keyOrder = kProvKeys;
        // The 15 columns in the order every statement of the screen names them.
        h.columns = {
            {QStringLiteral("provcls"), ColType::Short, 2, true, false, QStringLiteral("0"), false, {}, 83,
             QStringLiteral("Proveedor :")},
            {QStringLiteral("provnum"), ColType::Long, 6, true, false, QStringLiteral("###0;-##0"), false, {}, 84},
            {QStringLiteral("provnom"), ColType::Text, 80, false, true, QStringLiteral(">"), true, {}, 111},
            {QStringLiteral("provtip"), ColType::Short, 2, false, true, {}, false, {}, 132, QStringLiteral("Tipo      :")},
            {QStringLiteral("provdir"), ColType::Text, 50, false, true, QStringLiteral(">"), true, {}, 133,
             QStringLiteral("Dirección :")},
            {QStringLiteral("provcol"), ColType::Text, 30, false, true, {}, false, {}, 134, QStringLiteral("Colonia   :")},
            {QStringLiteral("provcp"), ColType::Text, 5, false, true, {}, false, {}, 135, QStringLiteral("C.P.:")},
            {QStringLiteral("provpob"), ColType::Text, 40, false, true, QStringLiteral(">"), true, {}, 136,
             QStringLiteral("Población :")},
            {QStringLiteral("provent"), ColType::Short, 2, false, true, {}, false, {}, 137, QStringLiteral("Prov:")},
            {QStringLiteral("provrfc"), ColType::Text, 13, false, true, QStringLiteral(">"), true, {}, 138,
             QStringLiteral("R.F.C.    :")},
            {QStringLiteral("provtel"), ColType::Text, 10, false, true},
            {QStringLiteral("provbco"), ColType::Text, 30, false, true},
            {QStringLiteral("provcta"), ColType::Text, 18, false, true},
            {QStringLiteral("provminsa"), ColType::Short, 3, false, true},
            {QStringLiteral("provbande"), ColType::Short, 2, false, true},
        };
        // Every field is read-only: the keys come from the navigation and the
        // list. The number's check reads the provider by type and number.
        h.fields = {
            {QStringLiteral("provcls"), QStringLiteral("edtQVA83"), FieldKind::Disabled, 0},
            {QStringLiteral("provnum"), QStringLiteral("edtQVA84"), FieldKind::Disabled, 1, QStringLiteral(" ")},
            {QStringLiteral("provnom"), QStringLiteral("edtQVA111"), FieldKind::DisplayOnly, 0, QStringLiteral(" ")},
            {QStringLiteral("provdir"), QStringLiteral("edtQVA133"), FieldKind::DisplayOnly, 0},
            {QStringLiteral("provcol"), QStringLiteral("edtQVA134"), FieldKind::DisplayOnly, 0},
            {QStringLiteral("provcp"), QStringLiteral("edtQVA135"), FieldKind::DisplayOnly, 0},
            {QStringLiteral("provpob"), QStringLiteral("edtQVA136"), FieldKind::DisplayOnly, 0},
            {QStringLiteral("provrfc"), QStringLiteral("edtQVA138"), FieldKind::DisplayOnly, 0},
        };
        h.lastField = 1;
        h.cursorNames = {
            {CursorRole::Lock, QStringLiteral("T00812")},     {CursorRole::Read, QStringLiteral("T00813")},
            {CursorRole::Navigate, QStringLiteral("T00814")}, {CursorRole::Insert, QStringLiteral("T008113")},
            {CursorRole::Update, QStringLiteral("T008114")},  {CursorRole::Delete, QStringLiteral("T008115")},
        };
        h.cursorTexts = {
            {CursorRole::Insert,
             QStringLiteral("INSERT INTO ZEP.PROV (provcls, provnum, provnom, provtip, provdir, provcol, provcp, provpob, "
                            "provent, provrfc, provtel, provbco, provcta, provminsa, provbande, PROVMETODOPAGO) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)")},
        };

        const auto check = [](const char* cursor, const char* table, const char* column, const char* description) {
            return DeleteCheckDecl{QString::fromLatin1(cursor), QString::fromLatin1(table), QString::fromLatin1(column),
                                   kProvKeys, kProvKeys, QString::fromUtf8(description), QStringLiteral("Default")};
        };
        d.deleteChecks = {
            check("T00815", "ZEP.FEFLUJOVIRT1", "effechav", "Tabla de Movimientos Virtuales de Flujo de Efectivo  (Detalle)"),
            check("T00816", "ZEP.FEFLUJO1", "effecha", "Tabla de Movimientos de Flujo de Efectivo  (Detalle)"),
            check("T00817", "ZEP.PROVSERV", "emprempr", "Provserv"),
            check("T00818", "ZEP.TAVORIN", "emprempr", "Tabla de movimientos de Tavorin (Maestro)"),
            check("T00819", "ZEP.FACINT", "provcls", "FacInt"),
            check("T008110", "ZEP.FACBAN", "fanio", "Tabla de Movimientos de Factoraje Bancario (Maestro)"),
            check("T008111", "ZEP.CORE", "anio", "Tabla de movimientos de Contrarecibos de Cuentas por Pagar (Maestro)"),
            check("T008112", "ZEP.CARGA", "aniio", "Elaboración de contra recibos - maestro"),
        };
        d.hooks.deleteCheck = refuseClientOfDocuments;
        d.hooks.beforeWrite = refuseInsert;
        d.hooks.afterLoad = [](TransactionScreen& s) {
            if (auto* self = qobject_cast<TCATPROV*>(&s))
                self->ShowLists();
        };
        return d;
    }();
    return decl;
}

TCATPROV::TCATPROV() : TransactionScreen(Declaration())
{
    setEntryKind(EntryKind::NonWaiting);
    // The supply type and the payment type: fixed lists, read-only like the fields.
    const auto combo = [this](const QString& name) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->setEnabled(false);
        return c;
    };
    provtipCombo_ = combo(QStringLiteral("cmbQVA132"));
    proventCombo_ = combo(QStringLiteral("cmbQVA137"));
    provtipList_.SourceControl(provtipCombo_);
    proventList_.SourceControl(proventCombo_);
    const std::pair<int, const char*> supply[] = {
        {1, "Mercancías"},         {11, "Maíz"},          {12, "Frijol"},          {13, "Azucar"},
        {17, "Arroz"},             {5, "Pago oportuno"},  {3, "Harina c/subsidio"}, {4, "Harina s/subsidio"},
        {14, "Zevezor Ovarira"},   {15, "Despacho Olmaren"}};
    provtipList_.Clear();
    for (const auto& [value, text] : supply)
        provtipList_.AddItem(value, QString::fromUtf8(text), -1);
    proventList_.Clear();
    proventList_.AddItem(1, QStringLiteral("Centralizado"), -1);
    proventList_.AddItem(2, QStringLiteral("Local"), -1);
    if (auto* outer = qobject_cast<QBoxLayout*>(layout())) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Tipo      :"), this));
        row->addWidget(provtipCombo_, 1);
        row->addWidget(new QLabel(QStringLiteral("Prov:"), this));
        row->addWidget(proventCombo_, 1);
        outer->insertLayout(1, row);
    }
}

void TCATPROV::ShowLists()
{
    const QVariant tip = Attr(1, QStringLiteral("provtip"));
    const QVariant ent = Attr(1, QStringLiteral("provent"));
    // A value outside the list selects no entry.
    if (provtipList_.SetIdx(tip.isNull() ? QVariant(-1) : QVariant(tip.toInt())) < 0)
        provtipCombo_->setCurrentIndex(-1);
    if (proventList_.SetIdx(ent.isNull() ? QVariant(-1) : QVariant(ent.toInt())) < 0)
        proventCombo_->setCurrentIndex(-1);
}

int TCATPROV::MoveTo(int op)
{
    if (Level() != 1)
        return 101;
    auto& c = ScreenCursor(QStringLiteral("T00814"), CursorText(decl(), 1, CursorRole::Navigate), 10);
    const short cls = short(Attr(1, QStringLiteral("provcls")).toInt());
    const int num = Attr(1, QStringLiteral("provnum")).toInt();
    const auto from = [&](short a, int b) {
        c.SetShort(1, a);
        c.SetLong(2, b);
        return c.FetchFirst();
    };
    bool found = false;
    short toCls = 0;
    int toNum = 0;
    const auto take = [&] {
        found = true;
        toCls = c.GetShort(1);
        toNum = c.GetLong(2);
    };
    int st = 101;
    switch (op) {
    case 1:
        if (from(0, 0) == 0)
            take();
        break;
    case 2:
        // From the first number of the shown type, past the providers that are
        // not after the shown one: the next type is reached whatever its numbers.
        st = from(cls, 0);
        while (st == 0 && c.GetShort(1) <= cls && c.GetLong(2) <= num)
            st = c.FetchNext();
        if (st == 0)
            take();
        break;
    case 4:
        for (st = from(0, 0); st == 0; st = c.FetchNext())
            take();
        break;
    case 5:
        if (from(cls, num) == 0)
            take();
        break;
    default:
        break;
    }
    c.SetClosable();
    if (!found)
        return 101;
    SetAttr(1, QStringLiteral("provcls"), toCls);
    SetAttr(1, QStringLiteral("provnum"), toNum);
    return Navigate(5);
}

void TCATPROV::QVMoveMnu(int n)
{
    if (moving_)
        return;
    switch (n) {
    case 0:   // previous: the provider shown stays
        return;
    case 1:
    case 2:
    case 3:
    case 5: {
        moving_ = true;
        HandlerScope scope(this);
        if (Level() == 1) {
            if (n == 5) {
                const QVariantList r = OpenSelection(decl().selectionList);
                SetAttr(1, QStringLiteral("provcls"), short(r.value(0).toInt()));
                SetAttr(1, QStringLiteral("provnum"), r.value(1).toInt());
                ShowHeader();
                MoveTo(5);
            } else {
                MoveTo(n == 1 ? 2 : (n == 2 ? 1 : 4));
            }
        }
        moving_ = false;
        return;
    }
    case 6: {
        const short cls = short(Attr(1, QStringLiteral("provcls")).toInt());
        const int num = Attr(1, QStringLiteral("provnum")).toInt();
        TransactionScreen::QVMoveMnu(6);
        if (Level() != 1)
            return;
        auto& c = ScreenCursor(QStringLiteral("T00813"), CursorText(decl(), 1, CursorRole::Read));
        const auto exists = [&c](short a, int b) {
            c.SetShort(1, a);
            c.SetLong(2, b);
            const bool found = c.FetchFirst() == 0;
            c.SetClosable();
            return found;
        };
        const short shownCls = short(Attr(1, QStringLiteral("provcls")).toInt());
        const int shownNum = Attr(1, QStringLiteral("provnum")).toInt();
        if (exists(cls, num) || exists(shownCls, shownNum))
            return;   // not deleted, or the next provider is shown
        // Deleted with no provider of its type after it: the next one is the
        // first of the next type, whatever its number.
        SetAttr(1, QStringLiteral("provcls"), cls);
        SetAttr(1, QStringLiteral("provnum"), num);
        if (MoveTo(2) != 0) {
            SetAttr(1, QStringLiteral("provcls"), shownCls);
            SetAttr(1, QStringLiteral("provnum"), shownNum);
        }
        return;
    }
    default:
        TransactionScreen::QVMoveMnu(n);
    }
}

} // namespace revenue
