#include "revenue/receivables/WWPRPTFACTURASCXC.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/ui/QVMenuBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace revenue {

using qv::data::Cursor;
namespace rx = revenue::receivables;

namespace {

const QString Object = QStringLiteral("WWPRPTFACTURASCXC");

int KeyOf(const QComboBox* c)
{
    return c->currentIndex() < 0 ? 0 : c->currentData().toInt();
}

void SelectKey(QComboBox* c, const QVariant& key)
{
    c->setCurrentIndex(c->findData(key));
}

} // namespace

WWPRPTFACTURASCXC::WWPRPTFACTURASCXC() : QVScreen(Object)
{
    setCaption(QStringLiteral("Reporte Mensual de Cuentas por Cobrar  Base ZUZAR"));
    setDesignedPlacement(45, 360, 14430, 4485);
    setHelpTopic(QStringLiteral("HLP_WwpRptFacturasCXC.htm"));
    auto* outer = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Reporte Mensual de Cuentas por Cobrar  Base ZUZAR"), this);
    title->setObjectName(QStringLiteral("lbl30"));
    outer->addWidget(title);
    auto* form = new QGridLayout;
    outer->addLayout(form);
    const auto list = [&](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        lists_.insert(c->objectName(), c);
        connect(c, qOverload<int>(&QComboBox::activated), this, [this, c](int) {
            if (!showing_)
                handler([&] { listChosen(c); });
        });
        return c;
    };
    const auto box = [&](const char* name, const char* caption) {
        auto* b = new QCheckBox(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        boxes_.insert(b->objectName(), b);
        connect(b, &QCheckBox::clicked, this, [this, b](bool) {
            if (!showing_)
                handler([&] { boxClicked(b); });
        });
        return b;
    };
    const auto edit = [&](const char* name, int maxLength, bool right) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(maxLength);
        if (right)
            e->setAlignment(Qt::AlignRight);
        e->installEventFilter(this);
        edits_.insert(e->objectName(), e);
        return e;
    };
    const auto label = [&](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    int r = 0;
    form->addWidget(label("Año:"), r, 0);
    form->addWidget(edit("edtQVVVayo", 4, true), r, 2);
    form->addWidget(label("Mes:"), r, 3);
    form->addWidget(list("cmbQVVVmonth"), r, 5);
    ++r;
    form->addWidget(label("Sistema:"), r, 0);
    form->addWidget(box("chkQVVVallsistema", "Todos"), r, 1);
    form->addWidget(list("cmbQVVVsistemafin"), r, 2);
    form->addWidget(label("Sucursal:"), r, 3);
    form->addWidget(box("chkQVVVallsuc", "Todas"), r, 4);
    form->addWidget(list("cmbQVVVsuccvefin"), r, 5);
    ++r;
    form->addWidget(label("U. Oper.:"), r, 0);
    form->addWidget(box("chkQVVValluo", "Todas"), r, 1);
    form->addWidget(list("cmbQVVVcveuofin"), r, 2);
    form->addWidget(label("Almacén:"), r, 3);
    form->addWidget(box("chkQVVVallalm", "Todos"), r, 4);
    form->addWidget(list("cmbQVVValmcvefin"), r, 5);
    ++r;
    form->addWidget(label("Cliente:"), r, 0);
    form->addWidget(box("chkQVVVallcte", "Todos"), r, 1);
    form->addWidget(list("cmbQVVVctenomini"), r, 2, 1, 4);
    ++r;
    form->addWidget(label("Serie:"), r, 0);
    form->addWidget(box("chkQVVVallseries", "Todas"), r, 1);
    form->addWidget(edit("edtQVVVseriefin", 7, false), r, 2);
    auto* folios = new QHBoxLayout;
    folios->addWidget(label("Folio del:"));
    folios->addWidget(edit("edtQVVVfolioini", 8, true));
    folios->addWidget(label("al"));
    folios->addWidget(edit("edtQVVVfoliofin", 8, true));
    form->addLayout(folios, r, 3, 1, 3);
    ++r;
    form->addWidget(label("Programa:"), r, 0);
    form->addWidget(box("chkQVVVallcanal", "Todos"), r, 1);
    form->addWidget(list("dynQVVVcanalfin"), r, 2);
    form->addWidget(label("Tipo Docto:"), r, 3);
    form->addWidget(box("chkQVVValltipdocto", "Todos"), r, 4);
    form->addWidget(list("cmbQVVVtipodocumentofin"), r, 5);

    auto* row = new QHBoxLayout;
    outer->addLayout(row);
    row->addStretch();
    const auto button = [&](const char* name, const char* tip, QStyle::StandardPixmap icon, std::function<void()> fn) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(tip));
        b->setAccessibleName(b->toolTip());
        b->setIcon(style()->standardIcon(icon));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, fn] {
            handler(fn);
            CloseIfRequested();
        });
        buttons_.insert(b->objectName(), b);
        row->addWidget(b);
    };
    button("qvBtn28", "PDF", QStyle::SP_FileDialogDetailedView, [this] { PrintReport(); });
    button("Btnexcel", "Excel", QStyle::SP_DialogSaveButton, [this] { WriteFile(); });
    button("Btncancel", "Salir", QStyle::SP_DialogCloseButton, [this] { Unload(); });
}

WWPRPTFACTURASCXC::~WWPRPTFACTURASCXC() = default;

template <class F>
void WWPRPTFACTURASCXC::handler(F&& body)
{
    // One action at a time.
    if (busy_)
        return;
    busy_ = true;
    qv::screens::Trapped([&] { body(); });
    busy_ = false;
    showValues();
}

void WWPRPTFACTURASCXC::qv_Init_all()
{
    f_ = rx::MonthlyFilter();
    areaBranchFrom_ = 0;
    areaBranchTo_ = 99;
    areaUnitFrom_ = 0;
    areaUnitTo_ = 99;
    busy_ = false;
    showing_ = true;
    const auto fixed = [this](const char* name, const QList<QPair<QVariant, QString>>& entries) {
        QComboBox* c = lists_.value(QString::fromLatin1(name));
        c->clear();
        for (const auto& e : entries)
            c->addItem(e.second, e.first);
    };
    fixed("cmbQVVVsistemafin", {{2, QStringLiteral("ZEP")}, {1, QStringLiteral("KELD")}});
    QList<QPair<QVariant, QString>> months;
    const char* const names[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                                 "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    for (int m = 1; m <= 12; ++m)
        months.append({m, QString::fromLatin1(names[m - 1])});
    fixed("cmbQVVVmonth", months);
    fixed("cmbQVVVtipodocumentofin", {{1, QStringLiteral("Facturas")}, {3, QStringLiteral("Notas de Crétido")},
                                      {4, QStringLiteral("Notas de Cargo")}});
    for (const char* n : {"cmbQVVVsuccvefin", "cmbQVVVcveuofin", "cmbQVVValmcvefin"})
        fixed(n, {{-1, QStringLiteral("<Seleccione>")}});
    fixed("cmbQVVVctenomini", {{QStringLiteral("k"), QStringLiteral("<Seleccione>")}});
    lists_.value(QStringLiteral("dynQVVVcanalfin"))->clear();
    showing_ = false;
}

void WWPRPTFACTURASCXC::QVStart()
{
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QLineEdit*>(w))
            w->setEnabled(true);
    handler([this] {
        qvcsgral_MOD::ConnectOnce();
        fillProgrammes();
        const QDate today = QDate::currentDate();
        f_.year = short(today.year());
        f_.month = short(today.month());
        if (pinned()) {
            // A branch work area: its own branch and unit only.
            f_.branchFrom = f_.branchTo = frAV1pSucCv;
            f_.unitFrom = f_.unitTo = frAV2pUopCv;
            areaBranchFrom_ = areaBranchTo_ = frAV1pSucCv;
            areaUnitFrom_ = areaUnitTo_ = frAV2pUopCv;
            Box(QStringLiteral("chkQVVVallsuc"))->setChecked(false);
            Box(QStringLiteral("chkQVVValluo"))->setChecked(false);
        } else {
            f_.branchFrom = f_.unitFrom = 0;
            f_.branchTo = f_.unitTo = 99;
            Box(QStringLiteral("chkQVVVallsuc"))->setChecked(true);
            Box(QStringLiteral("chkQVVValluo"))->setChecked(true);
        }
        for (const char* n : {"chkQVVVallcte", "chkQVVVallalm", "chkQVVValltipdocto", "chkQVVVallseries",
                              "chkQVVVallsistema", "chkQVVVallcanal"})
            Box(QString::fromLatin1(n))->setChecked(true);
        Box(QStringLiteral("chkQVVVallcte"))->setEnabled(false);
        for (const char* n : {"cmbQVVValmcvefin", "cmbQVVVctenomini", "cmbQVVVtipodocumentofin", "cmbQVVVsistemafin",
                              "dynQVVVcanalfin"})
            List(QString::fromLatin1(n))->setEnabled(false);
        Edit(QStringLiteral("edtQVVVseriefin"))->setEnabled(false);
        fillBranches();
        if (pinned()) {
            fillUnits();
            f_.unitFrom = f_.unitTo = frAV2pUopCv;
        }
        List(QStringLiteral("cmbQVVVsuccvefin"))->setEnabled(false);
        List(QStringLiteral("cmbQVVVcveuofin"))->setEnabled(false);
        if (pinned()) {
            Box(QStringLiteral("chkQVVVallsuc"))->setEnabled(false);
            Box(QStringLiteral("chkQVVValluo"))->setEnabled(false);
        }
    });
}

void WWPRPTFACTURASCXC::QVActivated()
{
    BQVM_MOD::SetScreenActions({{QStringLiteral("btnPDF_Click"), QStringLiteral("btnPDF_Click")},
                                {QStringLiteral("btnExcel_Click"), QStringLiteral("btnExcel_Click")}});
}

bool WWPRPTFACTURASCXC::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id)
{
    if (id == QLatin1String("btnPDF_Click"))
        handler([this] { PrintReport(); });
    else if (id == QLatin1String("btnExcel_Click"))
        handler([this] { WriteFile(); });
    else
        BQVM_MOD::StandardCommand(qv::MainForm::Instance(), menuBar, id);
    CloseIfRequested();
    return true;
}

void WWPRPTFACTURASCXC::fillBranches()
{
    QComboBox* c = List(QStringLiteral("cmbQVVVsuccvefin"));
    showing_ = true;
    c->clear();
    Cursor& q = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06032"), Object,
                                QStringLiteral("SELECT SucDesc, SucCve FROM ZEP.VW_SUCURSAL_VOSK "
                                               "WHERE NOT (SucDesc IS NOT NULL AND RTRIM(SucDesc) IS NULL) ORDER BY SucDesc"));
    q.SetFetchSize(10);
    for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
        c->addItem(q.GetText(1).left(60), int(q.GetShort(2)));
    q.SetClosable();
    showing_ = false;
}

void WWPRPTFACTURASCXC::fillUnits()
{
    QComboBox* c = List(QStringLiteral("cmbQVVVcveuofin"));
    showing_ = true;
    c->clear();
    f_.unitTo = 99;
    Cursor& q = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W06033"), Object,
        QStringLiteral("SELECT S.SucDesc, U.UopCve, U.UopRazon, U.SucCve FROM ZEP.BCUOPERATIVAS U "
                       "JOIN ZEP.VW_SUCURSAL_VOSK S ON S.SucCve = U.SucCve WHERE U.SucCve = ? "
                       "AND RTRIM(U.UopRazon) IS NOT NULL AND UPPER(U.UopRazon) NOT LIKE '%ALIMENTARIO%' "
                       "AND U.UopCve > 0 AND NOT (S.SucDesc IS NOT NULL AND RTRIM(S.SucDesc) IS NULL) "
                       "ORDER BY U.UopRazon"));
    q.SetFetchSize(10);
    q.SetShort(1, f_.branchTo);
    for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
        c->addItem(q.GetText(3).left(50), int(q.GetShort(2)));
    q.SetClosable();
    showing_ = false;
}

void WWPRPTFACTURASCXC::fillWarehouses()
{
    QComboBox* c = List(QStringLiteral("cmbQVVValmcvefin"));
    showing_ = true;
    c->clear();
    f_.warehouseTo = 9999;
    showing_ = false;
    if (Box(QStringLiteral("chkQVVVallsuc"))->isChecked() || Box(QStringLiteral("chkQVVValluo"))->isChecked()) {
        c->setEnabled(false);
        Box(QStringLiteral("chkQVVVallalm"))->setChecked(true);
        f_.warehouseFrom = 0;
        return;
    }
    showing_ = true;
    Cursor& q = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W06035"), Object,
        QStringLiteral("SELECT A.SucCve, A.UopCve, S.SucDesc, A.AlmCve, A.AlmDes FROM ZEP.VW_ALM_VOSK A "
                       "JOIN ZEP.VW_SUCURSAL_VOSK S ON S.SucCve = A.SucCve WHERE A.SucCve = ? AND A.UopCve = ? "
                       "AND NOT (S.SucDesc IS NOT NULL AND RTRIM(S.SucDesc) IS NULL) ORDER BY A.AlmDes"));
    q.SetFetchSize(10);
    q.SetShort(1, f_.branchTo).SetShort(2, f_.unitTo);
    for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
        c->addItem(q.GetText(5).left(40), int(q.GetShort(4)));
    q.SetClosable();
    showing_ = false;
    c->setEnabled(true);
}

void WWPRPTFACTURASCXC::fillClients()
{
    QComboBox* c = List(QStringLiteral("cmbQVVVctenomini"));
    showing_ = true;
    c->clear();
    rx::MonthlyFilter m = f_;
    qv::Date first = qv::Date::fromYmd(m.year, m.month >= 1 && m.month <= 12 ? m.month : 12, 1);
    const qv::Date monthEnd = qvdtfun_mod::EndOfMonth(first).datePart();
    Cursor& q = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W06034"), Object,
        QStringLiteral("SELECT S.SucDesc, C.NOMCLIENTESC, C.FactDate, C.numalm, C.UopCve, C.SucCve, C.SISCVE_V01 "
                       "FROM ZEP.VW_CATCTEKELD C JOIN ZEP.VW_SUCURSAL_VOSK S ON S.SucCve = C.SucCve "
                       "WHERE C.SISCVE_V01 <= ? AND C.SucCve >= ? AND C.SucCve <= ? AND C.UopCve >= ? AND C.UopCve <= ? "
                       "AND C.SucCve >= ? AND C.SucCve <= ? AND C.UopCve >= ? AND C.UopCve <= ? "
                       "AND C.numalm >= ? AND C.numalm <= ? AND C.FactDate <= ? "
                       "AND RTRIM(LTRIM(C.NOMCLIENTESC)) IS NOT NULL AND RTRIM(REPLACE(C.NOMCLIENTESC, '*', '')) IS NOT NULL "
                       "AND RTRIM(REPLACE(C.NOMCLIENTESC, '.', '')) IS NOT NULL AND C.SISCVE_V01 >= ? "
                       "AND NOT (S.SucDesc IS NOT NULL AND RTRIM(S.SucDesc) IS NULL) "
                       "ORDER BY C.SISCVE_V01 DESC, C.NOMCLIENTESC, C.FactDate DESC, C.SucCve, C.UopCve, C.numalm"));
    q.SetFetchSize(10);
    q.SetShort(1, m.systemTo).SetShort(2, m.branchFrom).SetShort(3, m.branchTo).SetShort(4, m.unitFrom)
        .SetShort(5, m.unitTo).SetShort(6, areaBranchFrom_).SetShort(7, areaBranchTo_).SetShort(8, areaUnitFrom_)
        .SetShort(9, areaUnitTo_).SetShort(10, m.warehouseFrom).SetShort(11, m.warehouseTo).SetDate(12, monthEnd)
        .SetShort(13, m.systemFrom);
    for (int st = q.FetchFirst(); st == 0; st = q.FetchNext()) {
        const QString name = q.GetText(2);
        c->addItem(name.trimmed(), qv::RTrim(name));
    }
    q.SetClosable();
    showing_ = false;
}

void WWPRPTFACTURASCXC::fillProgrammes()
{
    QComboBox* c = List(QStringLiteral("dynQVVVcanalfin"));
    showing_ = true;
    c->clear();
    const short conn = qvmdlcon_MOD::Conncataoracle >= 0 ? qvmdlcon_MOD::Conncataoracle : qvmdlcon_MOD::ConnDefault;
    Cursor& q = Cursor::Declare(conn, QStringLiteral("DC603Vcanalfin"), Object,
                                QStringLiteral("SELECT CanalCve, CanalDes FROM CATALOGOS.CANAL ORDER BY CanalDes"));
    q.SetFetchSize(10);
    for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
        c->addItem(q.GetText(2).left(35), int(q.GetLong(1)));
    q.SetClosable();
    showing_ = false;
}

void WWPRPTFACTURASCXC::listChosen(QComboBox* c)
{
    const QString n = c->objectName();
    if (n == u"cmbQVVVmonth") {
        f_.month = short(KeyOf(c));
    } else if (n == u"cmbQVVVsistemafin") {
        f_.systemTo = short(KeyOf(c));
        f_.systemFrom = f_.systemTo;
    } else if (n == u"cmbQVVVsuccvefin") {
        f_.branchTo = short(KeyOf(c));
        if (Box(QStringLiteral("chkQVVVallsuc"))->isChecked()) {
            f_.branchFrom = 0;
            f_.branchTo = 99;
        } else {
            f_.branchFrom = f_.branchTo;
            fillUnits();
            fillWarehouses();
        }
    } else if (n == u"cmbQVVVcveuofin") {
        f_.unitTo = short(KeyOf(c));
        if (Box(QStringLiteral("chkQVVValluo"))->isChecked()) {
            f_.unitFrom = 0;
            f_.unitTo = 99;
        } else {
            f_.unitFrom = f_.unitTo;
        }
        fillWarehouses();
    } else if (n == u"cmbQVVValmcvefin") {
        f_.warehouseTo = short(KeyOf(c));
        f_.warehouseFrom = f_.warehouseTo;
    } else if (n == u"dynQVVVcanalfin") {
        f_.programmeTo = KeyOf(c);
        f_.programmeFrom = f_.programmeTo;
    } else if (n == u"cmbQVVVtipodocumentofin") {
        f_.typeTo = KeyOf(c);
        f_.typeFrom = f_.typeTo;
    } else if (n == u"cmbQVVVctenomini") {
        f_.clientFrom = c->currentIndex() < 0 ? QString() : c->currentData().toString();
        f_.clientTo = f_.clientFrom;
    }
}

void WWPRPTFACTURASCXC::boxClicked(QCheckBox* b)
{
    const QString n = b->objectName();
    const bool on = b->isChecked();
    const auto enable = [this](const char* name, bool enabled) { List(QString::fromLatin1(name))->setEnabled(enabled); };
    if (n == u"chkQVVVallsistema") {
        enable("cmbQVVVsistemafin", !on);
        QCheckBox* cte = Box(QStringLiteral("chkQVVVallcte"));
        if (on) {
            f_.systemFrom = 0;
            f_.systemTo = 99;
            cte->setChecked(true);
            cte->setEnabled(false);
            f_.clientFrom.clear();
            f_.clientTo = rx::AllClientsKey();
            enable("cmbQVVVctenomini", false);
        } else {
            cte->setEnabled(true);
        }
    } else if (n == u"chkQVVVallsuc") {
        enable("cmbQVVVsuccvefin", !on);
        if (on) {
            f_.branchFrom = 0;
            f_.branchTo = 99;
            showing_ = true;
            List(QStringLiteral("cmbQVVVcveuofin"))->clear();
            showing_ = false;
            Box(QStringLiteral("chkQVVValluo"))->setChecked(true);
            f_.unitFrom = 0;
            f_.unitTo = 99;
            enable("cmbQVVVcveuofin", false);
        } else {
            f_.branchFrom = f_.branchTo;
        }
        fillWarehouses();
    } else if (n == u"chkQVVValluo") {
        enable("cmbQVVVcveuofin", !on);
        if (on) {
            f_.unitFrom = 0;
            f_.unitTo = 99;
        } else {
            f_.unitFrom = f_.unitTo;
        }
        fillWarehouses();
    } else if (n == u"chkQVVVallalm") {
        enable("cmbQVVValmcvefin", !on);
        if (on) {
            f_.warehouseFrom = 0;
            f_.warehouseTo = 9999;
        } else {
            f_.warehouseFrom = f_.warehouseTo;
        }
    } else if (n == u"chkQVVVallcte") {
        enable("cmbQVVVctenomini", !on);
        if (on) {
            f_.clientFrom.clear();
            f_.clientTo = rx::AllClientsKey();
        } else {
            f_.clientTo = f_.clientFrom;
            fillClients();
        }
    } else if (n == u"chkQVVVallseries") {
        QLineEdit* e = Edit(QStringLiteral("edtQVVVseriefin"));
        if (on) {
            f_.seriesFrom.clear();
            f_.seriesTo = QStringLiteral("ZZZZZZZ");
            e->clear();
        } else {
            f_.seriesFrom = qv::RTrim(e->text());
            f_.seriesTo = f_.seriesFrom;
        }
        e->setEnabled(!on);
    } else if (n == u"chkQVVVallcanal") {
        enable("dynQVVVcanalfin", !on);
        if (on) {
            f_.programmeFrom = 0;
            f_.programmeTo = 99999;
        } else {
            f_.programmeFrom = f_.programmeTo;
        }
    } else if (n == u"chkQVVValltipdocto") {
        enable("cmbQVVVtipodocumentofin", !on);
        if (on) {
            f_.typeFrom = 0;
            f_.typeTo = 99999;
        }
    }
}

void WWPRPTFACTURASCXC::readEdit(QLineEdit* e)
{
    const QString n = e->objectName();
    if (n == u"edtQVVVayo")
        f_.year = QV_AXFUN::TextToShort(e->text(), 4);
    else if (n == u"edtQVVVfolioini")
        f_.folioFrom = QV_AXFUN::TextToLong(e->text(), 8);
    else if (n == u"edtQVVVfoliofin")
        f_.folioTo = QV_AXFUN::TextToLong(e->text(), 8);
    else if (n == u"edtQVVVseriefin") {
        f_.seriesFrom = qv::RTrim(e->text()).left(7);
        f_.seriesTo = f_.seriesFrom;
    }
}

void WWPRPTFACTURASCXC::showValues()
{
    showing_ = true;
    SelectKey(List(QStringLiteral("cmbQVVVmonth")), int(f_.month));
    SelectKey(List(QStringLiteral("cmbQVVVsistemafin")), int(f_.systemTo));
    SelectKey(List(QStringLiteral("cmbQVVVsuccvefin")), int(f_.branchTo));
    SelectKey(List(QStringLiteral("cmbQVVVcveuofin")), int(f_.unitTo));
    SelectKey(List(QStringLiteral("cmbQVVValmcvefin")), int(f_.warehouseTo));
    SelectKey(List(QStringLiteral("dynQVVVcanalfin")), int(f_.programmeTo));
    SelectKey(List(QStringLiteral("cmbQVVVtipodocumentofin")), int(f_.typeTo));
    SelectKey(List(QStringLiteral("cmbQVVVctenomini")), f_.clientFrom);
    Edit(QStringLiteral("edtQVVVayo"))->setText(qv_stdfu_mod::FormatNumber(int(f_.year), QStringLiteral("###0;-##0")));
    Edit(QStringLiteral("edtQVVVfolioini"))->setText(qv_stdfu_mod::FormatNumber(int(f_.folioFrom), QStringLiteral("#######0;-######0")));
    Edit(QStringLiteral("edtQVVVfoliofin"))->setText(qv_stdfu_mod::FormatNumber(int(f_.folioTo), QStringLiteral("#######0;-######0")));
    if (Box(QStringLiteral("chkQVVVallseries"))->isChecked())
        Edit(QStringLiteral("edtQVVVseriefin"))->clear();
    else
        Edit(QStringLiteral("edtQVVVseriefin"))->setText(qv::RTrim(f_.seriesFrom));
    showing_ = false;
}

void WWPRPTFACTURASCXC::PrintReport()
{
    if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget()); e && edits_.value(e->objectName()) == e)
        readEdit(e);
    RRPTFACTURASCXC_MOD::Execute(f_);
}

void WWPRPTFACTURASCXC::WriteFile()
{
    if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget()); e && edits_.value(e->objectName()) == e)
        readEdit(e);
    const QString path = rx::AskCsvFile();
    if (path.isEmpty())
        return;
    rx::AnnounceCsv(path, RRPTFACTURASCXC2_MOD::Execute(f_, path), this);
}

bool WWPRPTFACTURASCXC::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && edits_.value(e->objectName()) == e) {
        if (event->type() == QEvent::FocusOut && isOpen() && !busy_ && !showing_) {
            readEdit(e);
            showValues();
        } else if (event->type() == QEvent::KeyPress && e->objectName() != u"edtQVVVseriefin") {
            // Number fields take digits only.
            const QString t = static_cast<QKeyEvent*>(event)->text();
            if (!t.isEmpty() && t.at(0).unicode() >= 32 && !t.at(0).isDigit())
                return true;
        }
    }
    return QVScreen::eventFilter(watched, event);
}

} // namespace revenue
