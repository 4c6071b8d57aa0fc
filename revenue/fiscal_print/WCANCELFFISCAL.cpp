#include "revenue/fiscal_print/WCANCELFFISCAL.h"

#include "revenue/documents/DocumentAmounts.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ButtonRow.h"
#include "runtime/screens/ScreenTrap.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace revenue {

namespace {

const QString kObject = QStringLiteral("WCANCELFFISCAL");
const QString kTotalPicture = QStringLiteral("$ ###,###,###,##0.00;- ###,###,###,##0.00");

QString DateText(const qv::Date& d)
{
    return d.isEmpty() ? QString() : qvdtfun_mod::FormatDate(d, QStringLiteral("dd/mm/yyyy"));
}

} // namespace

WCANCELFFISCAL::WCANCELFFISCAL() : QVScreen(QStringLiteral("WCANCELFFISCAL"))
{
    setCaption(QStringLiteral("Cancelacion de Folios Fiscales"));
    setDesignedPlacement(45, 360, 12645, 7335);
    setHelpTopic(QStringLiteral("HLP_WCancelFFiscal.htm"));
    setMenuMode(MenuMode::OwnButtons);

    const auto field = [this](const QString& name, int length, bool enabled) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        if (length > 0)
            e->setMaxLength(length);
        e->setEnabled(enabled);
        e->installEventFilter(this);
        fields_.insert(name, e);
        return e;
    };
    const auto place = [this](QGridLayout* g, QWidget* w, const QString& label, int row, int col) {
        auto* l = new QLabel(label, this);
        l->setBuddy(w);
        g->addWidget(l, row, col);
        g->addWidget(w, row, col + 1);
    };

    auto* outer = new QVBoxLayout(this);
    auto* office = new QGroupBox(this);
    auto* og = new QGridLayout(office);
    place(og, field(QStringLiteral("edtQVVSuccve"), 2, false), QStringLiteral("Sucursal :"), 0, 0);
    og->addWidget(field(QStringLiteral("edtQVVSucnombre"), 60, false), 0, 2);
    place(og, field(QStringLiteral("edtQVVUnicve"), 2, false), QStringLiteral("Uni. Ope. :"), 1, 0);
    og->addWidget(field(QStringLiteral("edtQVVUninombre"), 50, false), 1, 2);
    outer->addWidget(office);

    auto* keys = new QGridLayout;
    place(keys, field(QStringLiteral("edtQVVNumser"), 7, true), QStringLiteral("Serie :"), 0, 0);
    place(keys, field(QStringLiteral("edtQVVNumfact"), 8, true), QStringLiteral("Folio :"), 0, 2);
    cmbType_ = new QComboBox(this);
    cmbType_->setObjectName(QStringLiteral("cmbQVVTipdoc"));
    cmbType_->installEventFilter(this);
    place(keys, cmbType_, QStringLiteral("Tipo de Documento :"), 1, 0);
    place(keys, field(QStringLiteral("edtQVVFolfisfeccan"), 10, true), QStringLiteral("Fecha de Cancelacion :"), 1,
          2);
    outer->addLayout(keys);

    auto* doc = new QGroupBox(this);
    auto* dg = new QGridLayout(doc);
    place(dg, field(QStringLiteral("edtQVVNcliente"), 6, true), QStringLiteral("Razon Social :"), 0, 0);
    dg->addWidget(field(QStringLiteral("edtQVVNomcliente"), 150, false), 0, 2);
    dg->addWidget(field(QStringLiteral("edtQVVRfcfact"), 13, true), 0, 3);
    place(dg, field(QStringLiteral("edtQVVFecfact"), 10, true), QStringLiteral("Fecha de Emision :"), 1, 0);
    place(dg, field(QStringLiteral("edtQVVFoliofiscal"), 36, false), QStringLiteral("Folio Fiscal :"), 2, 0);
    place(dg, field(QStringLiteral("edtQVVTotfac"), 30, true), QStringLiteral("Importe Total :"), 3, 0);
    outer->addWidget(doc);

    auto* row = new QHBoxLayout;
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("qvBtn16"), QStringLiteral("Buscar Folio Fiscal"),
                           [this] { runAction(&WCANCELFFISCAL::search); });
    // Reads the fields back and shows them: nothing is cancelled here.
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("qvBtn21"), QStringLiteral("Cancelar Documento"),
                           [this] { runAction(&WCANCELFFISCAL::showFields); });
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("Btn_cance1"), QStringLiteral("Salir"), [this] {
        if (!busy_)
            Unload();
    });
    row->addStretch(1);
    outer->addLayout(row);

    types_.SourceControl(cmbType_);
    connect(cmbType_, qOverload<int>(&QComboBox::activated), this, [this] {
        if (!types_.InSet)
            readFields();
    });
    // Letters are typed upper-case in the series, RFC and name.
    for (const char* name : {"edtQVVNumser", "edtQVVRfcfact"}) {
        QLineEdit* e = fields_.value(QString::fromLatin1(name));
        connect(e, &QLineEdit::textEdited, this, [e](const QString& text) {
            if (text != text.toUpper()) {
                const int at = e->cursorPosition();
                e->setText(text.toUpper());
                e->setCursorPosition(at);
            }
        });
    }
}

WCANCELFFISCAL::~WCANCELFFISCAL() = default;

QLineEdit* WCANCELFFISCAL::Field(const QString& name) const { return fields_.value(name); }
QWidget* WCANCELFFISCAL::Control(const QString& name) const { return findChild<QWidget*>(name); }

void WCANCELFFISCAL::qv_Init_all()
{
    branchName_.clear();
    unitName_.clear();
    series_.clear();
    number_.clear();
    folio_.clear();
    rfc_.clear();
    clientName_.clear();
    issueDate_ = cancelDate_ = qv::Date();
    total_ = qv::Currency();
    client_ = 0;
    tipdoc_ = 1;
    types_.Clear();
    types_.AddItem(1, QStringLiteral("Factura"));
    types_.AddItem(3, QStringLiteral("Nota de Credito"));
    types_.AddItem(4, QStringLiteral("Nota de Cargo"));
}

void WCANCELFFISCAL::QVStart()
{
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        const short conn = qvmdlcon_MOD::ConnDefault;
        qv::data::Cursor& b = qv::data::Cursor::Declare(
            conn, QStringLiteral("W07434"), kObject,
            QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? ORDER BY SucCve"));
        b.SetShort(1, frAV6SucCve);
        if (b.FetchFirst() == 0)
            branchName_ = qv::RTrim(b.GetText(2));
        b.SetClosable();
        qv::data::Cursor& u = qv::data::Cursor::Declare(
            conn, QStringLiteral("W07435"), kObject,
            QStringLiteral("SELECT UopCve, SucCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? and UopCve = ? "
                           "ORDER BY SucCve, UopCve"));
        u.SetShort(1, frAV6SucCve).SetShort(2, frAV7UniCve);
        if (u.FetchFirst() == 0)
            unitName_ = qv::RTrim(u.GetText(3));
        u.SetClosable();
        cancelDate_ = qvdtfun_mod::IsoToDate(qvdatadc_mod::ServerDateTime(conn).left(10));
    });
    showFields();
}

void WCANCELFFISCAL::QVRelease() { types_.Clear(); }

void WCANCELFFISCAL::QVMoveMnu(int n)
{
    if (n == 4 || n == 7)
        showFields();
}

void WCANCELFFISCAL::runAction(void (WCANCELFFISCAL::*action)())
{
    if (busy_ || !isOpen())
        return;
    HandlerScope scope(this);
    busy_ = true;
    qv::screens::Trapped([&] {
        readFields();
        (this->*action)();
    });
    busy_ = false;
}

void WCANCELFFISCAL::readFields()
{
    series_ = Field(QStringLiteral("edtQVVNumser"))->text().toUpper();
    number_ = qv::RTrim(Field(QStringLiteral("edtQVVNumfact"))->text());
    const QVariant key = cmbType_->currentIndex() < 0 ? QVariant() : types_.Value();
    tipdoc_ = short(key.isValid() ? key.toInt() : 0);
}

void WCANCELFFISCAL::showFields()
{
    const auto set = [this](const char* name, const QString& text) {
        QLineEdit* e = fields_.value(QString::fromLatin1(name));
        if (e->text() != text)
            e->setText(text);
    };
    set("edtQVVSuccve", qv_stdfu_mod::FormatNumber(int(frAV6SucCve), QStringLiteral("#0;-0")));
    set("edtQVVUnicve", qv_stdfu_mod::FormatNumber(int(frAV7UniCve), QStringLiteral("0")));
    set("edtQVVSucnombre", branchName_);
    set("edtQVVUninombre", unitName_);
    set("edtQVVNumser", series_.toUpper());
    set("edtQVVNumfact", number_);
    set("edtQVVFoliofiscal", folio_);
    set("edtQVVFecfact", DateText(issueDate_));
    set("edtQVVRfcfact", rfc_.toUpper());
    set("edtQVVTotfac", qv_stdfu_mod::FormatNumber(total_, kTotalPicture));
    set("edtQVVNcliente", qv_stdfu_mod::FormatNumber(client_, QStringLiteral("#####0;-####0")));
    set("edtQVVNomcliente", clientName_.toUpper());
    set("edtQVVFolfisfeccan", DateText(cancelDate_));
    types_.InSet = true;
    types_.SetIdx(tipdoc_);
    types_.InSet = false;
}

void WCANCELFFISCAL::search()
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    qvcsgral_MOD::ConnectOnce();
    struct Row {
        short alfc, tipcte, tipdoc;
        QString numser, numfact, folio, cancelfac, name, rfc;
        int client;
        qv::Date date;
        short factreten, retban;
        qv::Currency discount;
    };
    std::vector<Row> rows;
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        conn, QStringLiteral("W07436"), kObject,
        QStringLiteral("SELECT alfc, tipcte, tipdoc, numfact, numser, scfc, emfc, FolioFiscal, cancelfac, ncliente, "
                       "nomcliente, fecfact, factreten, retban, DesctoFact, rfcfact FROM ZEP.FACT WHERE (emfc = ? and "
                       "scfc = ?) AND (numser = ?) AND (numfact = ?) AND (tipdoc = ?) ORDER BY emfc, scfc"));
    c.SetShort(1, frAV6SucCve).SetShort(2, frAV7UniCve).SetText(3, series_).SetText(4, number_).SetShort(5, tipdoc_);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        rows.push_back({c.GetShort(1), c.GetShort(2), c.GetShort(3), qv::RTrim(c.GetText(5)),
                        qv::RTrim(c.GetText(4)), c.GetText(8).trimmed(), qv::RTrim(c.GetText(9)),
                        qv::RTrim(c.GetText(11)), qv::RTrim(c.GetText(16)), c.GetLong(10),
                        qvdtfun_mod::IsoToDate(c.GetText(12).left(10)), c.GetShort(13), c.GetShort(14),
                        c.GetCurrency(15)});
    c.SetClosable();

    qv::data::Cursor& l = qv::data::Cursor::Declare(
        conn, QStringLiteral("W07432"), kObject,
        QStringLiteral("SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, IvaIeps, ivalin, TasaIeps, "
                       "puni, cantidad FROM ZEP.FACT1 WHERE emfc = ? AND scfc = ? AND alfc = ? AND numser = ? AND "
                       "numfact = ? AND tipcte = ? AND tipdoc = ? ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, "
                       "tipdoc, consfac"));
    l.SetFetchSize(10);
    for (const Row& r : rows) {
        if (!r.cancelfac.isEmpty()) {
            showFields();
            qv::ShowMessage(QStringLiteral("! El Folio Fue Cancelado Previamente !"), qv::MsgButtons::Ok,
                            qv::MsgIcon::Information);
            continue;
        }
        if (r.folio.size() <= 30) {
            showFields();
            qv::ShowMessage(QStringLiteral("Este Documento No Tiene Timbre Fiscal"), qv::MsgButtons::Ok,
                            qv::MsgIcon::Information);
            continue;
        }
        l.SetShort(1, frAV6SucCve).SetShort(2, frAV7UniCve).SetShort(3, r.alfc).SetText(4, r.numser)
            .SetText(5, r.numfact).SetShort(6, r.tipcte).SetShort(7, r.tipdoc);
        std::vector<revenue::documents::LineInput> lines;
        for (int st = l.FetchFirst(); st == 0; st = l.FetchNext())
            lines.push_back({l.GetCurrency(13), l.GetCurrency(12), l.GetCurrency(10), l.GetCurrency(11),
                             l.GetShort(9) == 1});
        l.SetClosable();
        const auto totals = revenue::documents::ComputeDocument(
            lines, revenue::documents::TaxOptions::ForReceipt(r.discount, r.retban == 1, r.factreten == 1));
        client_ = r.client;
        clientName_ = r.name.toUpper();
        folio_ = r.folio;
        issueDate_ = r.date;
        total_ = totals.total;
        rfc_ = r.rfc.toUpper();
        showFields();
    }
    showFields();
}

bool WCANCELFFISCAL::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Escape && !busy_) {
            Unload();
            return true;
        }
        const QString name = watched->objectName();
        const bool numeric = name == u"edtQVVTotfac" || name == u"edtQVVNcliente";
        const QString t = k->text();
        const bool shortcut = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (numeric && !shortcut && !t.isEmpty() && t.at(0).unicode() >= 32 && t.at(0).unicode() != 127) {
            const QChar ch = t.at(0);
            if (!(ch.isDigit() || ch == u'.' || ch == u',' || ch == u'-'))
                return true;
        }
    }
    return QVScreen::eventFilter(watched, event);
}

} // namespace revenue
