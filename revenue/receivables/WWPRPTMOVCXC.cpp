#include "revenue/receivables/WWPRPTMOVCXC.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace revenue {

using qv::data::Cursor;
namespace rx = revenue::receivables;

namespace {

const QString Object = QStringLiteral("WWPRPTMOVCXC");
const QString DatePicture = QStringLiteral("dd/mm/yyyy");

// A branch description without the organisation's legal name; "OFICINA
// CENTRAL" when nothing else is left.
QString BranchCaption(QString text)
{
    text = qv::RTrim(text.left(60)).replace(QStringLiteral("VELMORA S.A. DE C.V."), QString()).trimmed();
    return text.isEmpty() ? QStringLiteral("OFICINA CENTRAL") : text;
}

} // namespace

WWPRPTMOVCXC::WWPRPTMOVCXC() : QVScreen(Object)
{
    setCaption(QStringLiteral("Reporte de Cuentas por Cobrar para Contabilidad"));
    setDesignedPlacement(45, 360, 9000, 3600);
    setHelpTopic(QStringLiteral("HLP_WwpRptMovCXC.htm"));
    auto* outer = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    outer->addLayout(form);
    const auto list = [&](const char* name, int row, const char* label) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        lists_.insert(c->objectName(), c);
        connect(c, qOverload<int>(&QComboBox::activated), this, [this, c](int) {
            if (!showing_)
                handler([&] { listChosen(c); });
        });
        form->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        form->addWidget(c, row, 1);
        return c;
    };
    list("cmbQVVVsuccvefin", 0, "Sucursal:");
    list("cmbQVVVcveuofin", 1, "U. Operativa:");
    list("cmbQVVValm1", 2, "Almacén:");
    list("cmbQVVVcanalfin", 3, "Programa:");
    list("cmbQVVVctenomfin", 4, "Cliente:");
    form->addWidget(new QLabel(QStringLiteral("Fecha corte:"), this), 5, 0);
    date_ = new QLineEdit(this);
    date_->setObjectName(QStringLiteral("edtQVVVfechacorte"));
    date_->setMaxLength(10);
    date_->installEventFilter(this);
    form->addWidget(date_, 5, 1);

    auto* row = new QHBoxLayout;
    outer->addLayout(row);
    const auto button = [&](const char* name, const char* caption, const char* tip, QStyle::StandardPixmap icon,
                            std::function<void()> fn) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(tip));
        if (!*caption)
            b->setIcon(style()->standardIcon(icon));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, fn] {
            handler(fn);
            CloseIfRequested();
        });
        buttons_.insert(b->objectName(), b);
        row->addWidget(b);
    };
    button("Btncte", "Cliente:", "Cliente:", QStyle::SP_BrowserReload, [this] { RefreshClients(); });
    row->addStretch();
    button("Btnexcel", "", "Excel", QStyle::SP_DialogSaveButton, [this] { WriteFile(); });
    button("Btnpdf", "", "PDF", QStyle::SP_FileDialogDetailedView, [this] { PrintReport(); });
    button("Btnclose", "", "Salir", QStyle::SP_DialogCloseButton, [this] { Unload(); });
}

WWPRPTMOVCXC::~WWPRPTMOVCXC() = default;

template <class F>
void WWPRPTMOVCXC::handler(F&& body)
{
    if (busy_)
        return;
    busy_ = true;
    qv::screens::Trapped([&] { body(); });
    busy_ = false;
    showValues();
}

void WWPRPTMOVCXC::qv_Init_all()
{
    branch_ = unit_ = warehouse_ = 9999;
    programme_ = 99999;
    client_ = rx::AllClientsKey();
    cutoff_ = qv::Date();
    busy_ = false;
    showing_ = true;
    for (QComboBox* c : lists_)
        c->clear();
    List(QStringLiteral("cmbQVVVsuccvefin"))->addItem(QStringLiteral("<Todos>"), 9999);
    List(QStringLiteral("cmbQVVVcveuofin"))->addItem(QStringLiteral("<Todas>"), 9999);
    List(QStringLiteral("cmbQVVValm1"))->addItem(QStringLiteral("<Todos>"), 9999);
    List(QStringLiteral("cmbQVVVcanalfin"))->addItem(QStringLiteral("<Todos>"), 99999);
    List(QStringLiteral("cmbQVVVctenomfin"))->addItem(QStringLiteral("<Todos>"), client_);
    showing_ = false;
}

void WWPRPTMOVCXC::QVStart()
{
    for (QComboBox* c : lists_)
        c->setEnabled(true);
    date_->setEnabled(true);
    handler([this] {
        qvcsgral_MOD::ConnectOnce();
        cutoff_ = qv::Date::Today().datePart();
        fillChannels();
        fillBranches();
        if (frAV13pSucCv > 0) {
            fillUnits();
            fillWarehouses();
        }
    });
}

void WWPRPTMOVCXC::QVActivated()
{
    BQVM_MOD::SetScreenActions({{QStringLiteral("toExcel"), QStringLiteral("toExcel")},
                                {QStringLiteral("toPDF"), QStringLiteral("toPDF")},
                                {QStringLiteral("Cliente:"), QStringLiteral("refreshCte")}});
}

bool WWPRPTMOVCXC::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id)
{
    if (id == QLatin1String("toExcel"))
        handler([this] { WriteFile(); });
    else if (id == QLatin1String("toPDF"))
        handler([this] { PrintReport(); });
    else if (id == QLatin1String("refreshCte"))
        handler([this] { RefreshClients(); });
    else
        BQVM_MOD::StandardCommand(qv::MainForm::Instance(), menuBar, id);
    CloseIfRequested();
    return true;
}

rx::AccountingFilter WWPRPTMOVCXC::Filter() const
{
    rx::AccountingFilter f;
    const auto from = [](int to, int all) { return to > all - 1 ? 0 : to; };
    f.branchTo = branch_;
    f.branchFrom = short(from(branch_, 9999));
    f.unitTo = unit_;
    f.unitFrom = short(from(unit_, 9999));
    f.warehouseTo = warehouse_;
    f.warehouseFrom = short(from(warehouse_, 9999));
    f.programmeTo = programme_;
    f.programmeFrom = from(programme_, 99999);
    f.clientTo = client_;
    f.clientFrom = qv::RTrim(client_) == qv::RTrim(rx::AllClientsKey()) ? QString() : client_;
    f.cutoff = cutoff_;
    return f;
}

void WWPRPTMOVCXC::fillChannels()
{
    QComboBox* c = List(QStringLiteral("cmbQVVVcanalfin"));
    showing_ = true;
    c->clear();
    c->addItem(QStringLiteral("<Todos>"), 99999);
    const short conn = qvmdlcon_MOD::Conncataoracle >= 0 ? qvmdlcon_MOD::Conncataoracle : qvmdlcon_MOD::ConnDefault;
    Cursor& q = Cursor::Declare(conn, QStringLiteral("W06069"), Object,
                                QStringLiteral("SELECT CanalCve, CanalDes FROM CATALOGOS.CANAL ORDER BY CanalDes"));
    q.SetFetchSize(10);
    for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
        c->addItem(q.GetText(2).left(35), int(q.GetLong(1)));
    q.SetClosable();
    showing_ = false;
}

void WWPRPTMOVCXC::fillBranches()
{
    QComboBox* c = List(QStringLiteral("cmbQVVVsuccvefin"));
    showing_ = true;
    c->clear();
    const bool one = frAV13pSucCv != 0;
    if (!one)
        c->addItem(QStringLiteral("<Todas>"), 9999);
    Cursor& q = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, one ? QStringLiteral("W06063") : QStringLiteral("W06062"), Object,
        one ? QStringLiteral("SELECT SucDesc, SucCve FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? "
                             "AND NOT (SucDesc IS NOT NULL AND RTRIM(SucDesc) IS NULL) ORDER BY SucDesc")
            : QStringLiteral("SELECT SucDesc, SucCve FROM ZEP.VW_SUCURSAL_VOSK "
                             "WHERE NOT (SucDesc IS NOT NULL AND RTRIM(SucDesc) IS NULL) ORDER BY SucDesc"));
    q.SetFetchSize(10);
    if (one)
        q.SetShort(1, frAV13pSucCv);
    for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
        c->addItem(BranchCaption(q.GetText(1)), int(q.GetShort(2)));
    q.SetClosable();
    branch_ = one ? frAV13pSucCv : short(9999);
    showing_ = false;
}

void WWPRPTMOVCXC::fillUnits()
{
    QComboBox* c = List(QStringLiteral("cmbQVVVcveuofin"));
    showing_ = true;
    c->clear();
    const bool one = frAV14pUopCv != 0;
    if (one) {
        if (branch_ < 9999) {
            Cursor& q = Cursor::Declare(
                qvmdlcon_MOD::ConnDefault, QStringLiteral("W06065"), Object,
                QStringLiteral("SELECT SucCve, UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? AND UopCve = ? "
                               "AND UopCve > 0 AND UPPER(UopRazon) NOT LIKE '%ALIMENTARIO%' ORDER BY UopRazon"));
            q.SetFetchSize(10);
            q.SetShort(1, branch_).SetShort(2, frAV14pUopCv);
            for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
                c->addItem(q.GetText(3).left(50), int(q.GetShort(2)));
            q.SetClosable();
        }
        unit_ = frAV14pUopCv;
    } else {
        c->addItem(QStringLiteral("<Todas>"), 9999);
        if (branch_ < 9999) {
            Cursor& q = Cursor::Declare(
                qvmdlcon_MOD::ConnDefault, QStringLiteral("W06064"), Object,
                QStringLiteral("SELECT SucCve, UopRazon, UopCve FROM ZEP.BCUOPERATIVAS WHERE UopCve > 0 "
                               "AND UPPER(UopRazon) NOT LIKE '%ALIMENTARIO%' AND SucCve = ? ORDER BY UopRazon"));
            q.SetFetchSize(10);
            q.SetShort(1, branch_);
            for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
                c->addItem(q.GetText(2).left(50), int(q.GetShort(3)));
            q.SetClosable();
        }
        unit_ = 9999;
    }
    showing_ = false;
}

void WWPRPTMOVCXC::fillWarehouses()
{
    QComboBox* c = List(QStringLiteral("cmbQVVValm1"));
    showing_ = true;
    c->clear();
    const short conn = qvmdlcon_MOD::Conncataoracle >= 0 ? qvmdlcon_MOD::Conncataoracle : qvmdlcon_MOD::ConnDefault;
    if (frAV19pAlm > 0) {
        Cursor& q = Cursor::Declare(conn, QStringLiteral("W06066"), Object,
                                    QStringLiteral("SELECT SUCCVE, UNICVE, AREACVE, AREANOM FROM CATALOGOS.AREAS "
                                                   "WHERE SUCCVE = ? AND UNICVE = ? AND AREACVE = ? ORDER BY AREANOM"));
        q.SetFetchSize(10);
        q.SetShort(1, branch_).SetShort(2, unit_).SetLong(3, frAV19pAlm);
        for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
            c->addItem(q.GetText(4).left(40), int(q.GetLong(3)));
        q.SetClosable();
        warehouse_ = frAV19pAlm;
    } else {
        c->addItem(QStringLiteral("<Todos>"), 9999);
        if (branch_ < 9999) {
            Cursor& q = Cursor::Declare(conn, QStringLiteral("W06067"), Object,
                                        QStringLiteral("SELECT SUCCVE, UNICVE, AREACVE, AREANOM FROM CATALOGOS.AREAS "
                                                       "WHERE SUCCVE = ? AND UNICVE = ? ORDER BY AREANOM"));
            q.SetFetchSize(10);
            q.SetShort(1, branch_).SetShort(2, unit_);
            for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
                c->addItem(q.GetText(4).left(40), int(q.GetLong(3)));
            q.SetClosable();
        }
    }
    showing_ = false;
}

void WWPRPTMOVCXC::RefreshClients()
{
    QComboBox* c = List(QStringLiteral("cmbQVVVctenomfin"));
    const rx::AccountingFilter f = Filter();
    showing_ = true;
    c->clear();
    c->addItem(QStringLiteral("<Todos>"), rx::AllClientsKey());
    Cursor& q = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W06068"), Object,
        QStringLiteral("SELECT NOMCLIENTESC, numalm, UopCve, SucCve FROM ZEP.VW_CATCTEKELD WHERE SucCve >= ? AND SucCve <= ? "
                       "AND UopCve >= ? AND UopCve <= ? AND numalm >= ? AND numalm <= ? "
                       "AND RTRIM(LTRIM(NOMCLIENTESC)) IS NOT NULL AND RTRIM(REPLACE(NOMCLIENTESC, '*', '')) IS NOT NULL "
                       "AND RTRIM(REPLACE(NOMCLIENTESC, '.', '')) IS NOT NULL "
                       "ORDER BY NOMCLIENTESC DESC, SucCve, UopCve DESC, numalm"));
    q.SetFetchSize(10);
    q.SetShort(1, f.branchFrom).SetShort(2, f.branchTo).SetShort(3, f.unitFrom).SetShort(4, f.unitTo)
        .SetShort(5, f.warehouseFrom).SetShort(6, f.warehouseTo);
    for (int st = q.FetchFirst(); st == 0; st = q.FetchNext()) {
        const QString name = q.GetText(1);
        c->addItem(name.trimmed(), qv::RTrim(name));
    }
    q.SetClosable();
    client_ = rx::AllClientsKey();
    showing_ = false;
}

void WWPRPTMOVCXC::listChosen(QComboBox* c)
{
    const QString n = c->objectName();
    const QVariant key = c->currentIndex() < 0 ? QVariant() : c->currentData();
    if (n == u"cmbQVVVsuccvefin") {
        branch_ = short(key.toInt());
        fillUnits();
    } else if (n == u"cmbQVVVcveuofin") {
        unit_ = short(key.toInt());
        fillWarehouses();
    } else if (n == u"cmbQVVValm1") {
        warehouse_ = short(key.toInt());
    } else if (n == u"cmbQVVVcanalfin") {
        programme_ = key.toInt();
    } else if (n == u"cmbQVVVctenomfin") {
        client_ = key.toString();
    }
}

bool WWPRPTMOVCXC::readDate()
{
    const QString text = date_->text().trimmed();
    if (text.isEmpty()) {
        cutoff_ = qv::Date();
        return true;
    }
    short invalid = 0;
    const qv::Date d = qv_stdfu_mod::TextToDate(text, DatePicture, cutoff_, invalid);
    cutoff_ = invalid != 0 ? qv::Date() : d;
    return invalid == 0;
}

void WWPRPTMOVCXC::showValues()
{
    showing_ = true;
    const auto select = [](QComboBox* c, const QVariant& key) { c->setCurrentIndex(c->findData(key)); };
    select(List(QStringLiteral("cmbQVVVsuccvefin")), int(branch_));
    select(List(QStringLiteral("cmbQVVVcveuofin")), int(unit_));
    select(List(QStringLiteral("cmbQVVValm1")), int(warehouse_));
    select(List(QStringLiteral("cmbQVVVcanalfin")), int(programme_));
    select(List(QStringLiteral("cmbQVVVctenomfin")), client_);
    date_->setText(cutoff_.isEmpty() ? QString() : qvdtfun_mod::FormatDate(cutoff_, DatePicture));
    showing_ = false;
}

void WWPRPTMOVCXC::PrintReport()
{
    if (date_->hasFocus())
        readDate();
    RRPTMOVCXC_MOD::Execute(Filter());
}

void WWPRPTMOVCXC::WriteFile()
{
    if (date_->hasFocus())
        readDate();
    const QString path = rx::AskCsvFile();
    if (path.isEmpty())
        return;
    rx::AnnounceCsv(path, RRPTMOVCXCEXCEL_MOD::Execute(Filter(), path), this);
}

bool WWPRPTMOVCXC::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == date_ && event->type() == QEvent::FocusOut && isOpen() && !busy_ && !showing_) {
        busy_ = true;
        const bool valid = readDate();
        busy_ = false;
        if (valid) {
            showValues();
        } else {
            date_->clear();
            qv::ShowMessage(QStringLiteral("Fecha inválida"), qv::MsgButtons::Ok, qv::MsgIcon::None,
                            QStringLiteral("wpRptMovCXC"));
            date_->setFocus();
        }
    }
    return QVScreen::eventFilter(watched, event);
}

} // namespace revenue
