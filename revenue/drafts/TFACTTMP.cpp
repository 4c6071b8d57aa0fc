#include "revenue/drafts/TFACTTMP.h"

#include "revenue/drafts/DraftLinks.h"
#include "revenue/lookups/PBUSCAPARTIDA_MOD.h"
#include "revenue/lookups/PBUSCASUCURSAL_MOD.h"
#include "revenue/lookups/PBUSCAUOP_MOD.h"
#include "revenue/lookups/PMONTO1_MOD.h"
#include "revenue/lookups/PTIPCLIEN_MOD.h"
#include "revenue/lookups/PTRAEBCOCTA_MOD.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/QV_AXFUN.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

using qv::Currency;
using qv::Date;
using namespace revenue::documents;

namespace revenue {

namespace {

// ------------------------------------------------------------ the header row

enum Kind { N, T, M, D, DT };
struct HeaderColumn {
    const char* name;
    Kind kind;
    int width;
};

// ZEP.FACTTMP in table order (the order of every full read and of the insert).
const HeaderColumn kCols[] = {
    {"tipdoctmp", N, 1}, {"tipctetmp", N, 1}, {"ncliente2tmp", N, 6}, {"emfctmp", N, 2}, {"scfctmp", N, 2},
    {"alfctmp", N, 4}, {"consecfactmp", N, 8}, {"numsertmp", T, 7}, {"numsertmpx", T, 7}, {"numfacttmpx", T, 8},
    {"FolioFiscalOrigenTmp", T, 36}, {"TipoRelacionTMP", T, 2}, {"numfacttmp", T, 8}, {"fecfacttmp", D, 0},
    {"UsrCapturaTMP", T, 20}, {"factayotmp", N, 4}, {"condictmp", N, 1}, {"ctrlinttmp", N, 5},
    {"ctrlint2tmp", N, 5}, {"fcnomemptmp", T, 35}, {"fcnomsuctmp", T, 30}, {"fcnomalmtmp", T, 35},
    {"nbancotmp", N, 4}, {"ncuentatmp", T, 11}, {"cvecantmp", N, 4}, {"nclientetmp", N, 6},
    {"nomclientetmp", T, 150}, {"rfcfacttmp", T, 13}, {"domiciliotmp", T, 80}, {"domicilio2tmp", T, 80},
    {"ciudadfacttmp", T, 40}, {"paringretmp", N, 8}, {"folcore", N, 6}, {"fecfacttmp2", DT, 0},
    {"comentfacttmp", T, 800}, {"banpagaretmp", N, 1}, {"factretentmp", N, 1}, {"cancelcfdtmp", N, 1},
    {"numerbcopgotmp", N, 4}, {"numerctapgotmp", T, 20}, {"factmetodopagotmp", N, 2}, {"DesctoTmp", M, 5},
    {"FactCodPosTmp", T, 5}, {"ConsecutivoFactTmp", T, 8}, {"OrdenDoctoFactTmp", N, 6},
    {"c_CodigoPostalTMP", T, 5}, {"TipoCoreNE", N, 2}, {"UsrTimbraTMP", T, 20}, {"ultconsetmp", N, 2},
    {"retbantmp", N, 1}, {"cancelfactmp", T, 1}, {"fecflujotmp", D, 0}, {"pasoflujotmp", N, 1},
    {"fpolitmp", N, 1}, {"fareacvetmp", N, 4}, {"fctecvetmp", N, 3}, {"fbonidtmp", N, 4},
    {"fperiodotmp", T, 9}, {"fprocesadossftmp", T, 1}, {"c_CveFormaPago", N, 2}, {"c_CveMetodoPago", T, 3},
    {"c_CveUsoCFDI", T, 3},
};
constexpr int kColCount = int(sizeof(kCols) / sizeof(kCols[0]));

enum H {
    H_tipdoctmp, H_tipctetmp, H_ncliente2tmp, H_emfctmp, H_scfctmp, H_alfctmp, H_consecfactmp, H_numsertmp,
    H_numsertmpx, H_numfacttmpx, H_FolioFiscalOrigenTmp, H_TipoRelacionTMP, H_numfacttmp, H_fecfacttmp,
    H_UsrCapturaTMP, H_factayotmp, H_condictmp, H_ctrlinttmp, H_ctrlint2tmp, H_fcnomemptmp, H_fcnomsuctmp,
    H_fcnomalmtmp, H_nbancotmp, H_ncuentatmp, H_cvecantmp, H_nclientetmp, H_nomclientetmp, H_rfcfacttmp,
    H_domiciliotmp, H_domicilio2tmp, H_ciudadfacttmp, H_paringretmp, H_folcore, H_fecfacttmp2,
    H_comentfacttmp, H_banpagaretmp, H_factretentmp, H_cancelcfdtmp, H_numerbcopgotmp, H_numerctapgotmp,
    H_factmetodopagotmp, H_DesctoTmp, H_FactCodPosTmp, H_ConsecutivoFactTmp, H_OrdenDoctoFactTmp,
    H_c_CodigoPostalTMP, H_TipoCoreNE, H_UsrTimbraTMP, H_ultconsetmp, H_retbantmp, H_cancelfactmp,
    H_fecflujotmp, H_pasoflujotmp, H_fpolitmp, H_fareacvetmp, H_fctecvetmp, H_fbonidtmp, H_fperiodotmp,
    H_fprocesadossftmp, H_c_CveFormaPago, H_c_CveMetodoPago, H_c_CveUsoCFDI, H_Count
};
static_assert(H_Count == kColCount, "one value per column");

// The key in the order of every key condition.
const int kKey[] = {H_emfctmp, H_scfctmp, H_alfctmp, H_numsertmp, H_numfacttmp, H_tipctetmp, H_tipdoctmp};
// The compared columns: fecfacttmp to c_CveUsoCFDI.
constexpr int kFirstCompared = H_fecfacttmp;

bool isKey(int i)
{
    for (int k : kKey)
        if (k == i)
            return true;
    return false;
}

QString colName(int i) { return QString::fromLatin1(kCols[i].name); }

QString allColumns()
{
    QStringList l;
    for (int i = 0; i < kColCount; ++i)
        l << colName(i);
    return l.join(QStringLiteral(", "));
}

QStringList nonKeyColumns()
{
    QStringList l;
    for (int i = 0; i < kColCount; ++i)
        if (!isKey(i))
            l << colName(i);
    return l;
}

const QString kKeyWhere = QStringLiteral(
    "emfctmp = ? AND scfctmp = ? AND alfctmp = ? AND numsertmp = ? AND numfacttmp = ? AND tipctetmp = ? "
    "AND tipdoctmp = ?");

QVariant emptyValue(Kind k)
{
    switch (k) {
    case N: return 0;
    case T: return QString();
    case M: return QVariant::fromValue(Currency());
    default: return QVariant::fromValue(Date::empty());
    }
}

// Texts travel as a blank when empty: the screen writes no NULL.
QString blankIfEmpty(const QString& s) { return s.isEmpty() ? QStringLiteral(" ") : s; }

// ------------------------------------------------------------- the line row

const char* const kLineCols =
    "emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, consfactmp, suctmp, uoptmp, "
    "CveArtTmp, UnidadMedTmp, cantidadtmp, descriptmp, punitmp, ppartida, ivalintmp, TasaIepsTmp, IvaIepsTmp, "
    "AreaZavodTmp, impnvoivatmp, c_ClaveProdServTMP, c_ClaveUnidadTMP";
const char* const kLineData =
    "suctmp, uoptmp, CveArtTmp, UnidadMedTmp, cantidadtmp, descriptmp, punitmp, ppartida, ivalintmp, "
    "TasaIepsTmp, IvaIepsTmp, AreaZavodTmp, impnvoivatmp, c_ClaveProdServTMP, c_ClaveUnidadTMP";
const QString kLineKeyWhere = kKeyWhere + QStringLiteral(" AND consfactmp = ?");

// The checked column of each line rule (1 to 13).
const int kRuleColumn[] = {-1, TFACTTMP::ColCons, TFACTTMP::ColSuc, TFACTTMP::ColUop, TFACTTMP::ColArea,
                           TFACTTMP::ColCantidad, TFACTTMP::ColProdServ, TFACTTMP::ColDescrip,
                           TFACTTMP::ColPartida, TFACTTMP::ColPunit, TFACTTMP::ColUnidad, TFACTTMP::ColIvaIeps,
                           TFACTTMP::ColIva, TFACTTMP::ColIeps};
constexpr int kLastRule = 13;
constexpr int kMaxLines = 99;   // what ultconsetmp holds

int ruleOfColumn(int column)
{
    for (int n = 1; n <= kLastRule; ++n)
        if (kRuleColumn[n] == column)
            return n;
    return 0;
}

struct GridColumnInfo {
    const char* caption;
    int widthTwips;
    const char* picture;
    bool input;
    bool visible;
};
const GridColumnInfo kGrid[] = {
    {"Cons.", 1085, "##0;-#0", false, true},
    {"Suc.", 900, "#0;-0", true, true},
    {"U.O.", 847, "#0;-0", true, true},
    {"Area", 1032, "###0;-##0", true, true},
    {"Cantidad", 2540, "###,###,##0.000;-##,###,##0.000", true, true},
    {"Cve. Prod. y Serv. Sat", 3995, "", true, true},
    {"Descripción", 5318, ">", true, true},
    {"Partida", 2037, "#####0;-####0", true, true},
    {"Precio Unitario", 2805, "##,###,###,##0.000;-#,###,###,##0.000", true, true},
    {"Unidad Sat", 2275, "", true, true},
    {"Importe", 3043, "###,###,##0.000;-##,###,##0.000", false, true},
    {"Iva/Ieps", 1349, "", true, true},
    {"% I.V.A.", 1402, "", true, true},
    {"Imp. Iva", 2831, "###,###,##0.00;-##,###,##0.00", false, true},
    {"% Ieps", 1296, "", true, true},
    {"Importe Ieps ", 2434, "########0.00;-#######0.00", false, true},
    {"Total Linea", 2805, "###,###,##0.000;-##,###,##0.000", false, true},
    {"", 3200, "######0;-#####0", false, false},
    {"", 3200, ">", false, false},
    {"", 3200, "#####0;-####0", false, false},
    {"", 3200, "0", false, false},
    {"", 3200, "0", false, false},
    {"", 3200, "0", false, false},
    {"", 3200, "###########0;-##########0", false, false},
    {"", 3200, "#########0.00;-########0.00", false, false},
    {"", 3200, "0", false, false},
};
static_assert(int(sizeof(kGrid) / sizeof(kGrid[0])) == TFACTTMP::ColCount, "one entry per grid column");

constexpr int KeyRole = Qt::UserRole + 1;

QString fmt(const Currency& v, const char* picture) { return qv_stdfu_mod::FormatNumber(v, QString::fromLatin1(picture)); }
QString fmt(int v, const char* picture) { return qv_stdfu_mod::FormatNumber(v, QString::fromLatin1(picture)); }

const char* const kPicTotal = "###,###,###,##0.00;-##,###,###,##0.00";
const char* const kPicIeps = "###,###,##0.00;-##,###,##0.00";
const char* const kPicIva = "##,###,##0.00;-#,###,##0.00";
const char* const kPicDescto = "########0.00;-#######0.00";
const char* const kPicPct = "#0.00;-0.00";
const char* const kPicClient = "#####0;-####0";
const char* const kPicBranch = "#0;-0";

// Drafts dated before this day keep their date.
Date dateLimit() { return Date::fromYmd(2014, 1, 10); }

// The editor of the lines grid: lists drop down with their captions and give
// the key; numeric cells take only digits and signs; the description is typed
// in upper case.
class LineDelegate : public QStyledItemDelegate {
public:
    LineDelegate(TFACTTMP* screen, std::function<const QVector<QPair<QVariant, QString>>*(int)> list)
        : QStyledItemDelegate(screen), list_(std::move(list)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (const auto* entries = list_(index.column())) {
            auto* combo = new QComboBox(parent);
            for (const auto& e : *entries)
                combo->addItem(e.second, e.first);
            return combo;
        }
        auto* edit = new QLineEdit(parent);
        switch (index.column()) {
        case TFACTTMP::ColDescrip:
            edit->setMaxLength(250);
            QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
                const int pos = edit->cursorPosition();
                edit->setText(t.toUpper());
                edit->setCursorPosition(pos);
            });
            break;
        default:
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,\\-]*")), edit));
            break;
        }
        Q_UNUSED(option);
        return edit;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const QVariant key = index.data(KeyRole);
            combo->setCurrentIndex(key.isValid() ? combo->findData(key) : -1);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            if (combo->currentIndex() < 0)
                return;
            model->setData(index, combo->currentData(), KeyRole);
            model->setData(index, combo->currentText(), Qt::DisplayRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    std::function<const QVector<QPair<QVariant, QString>>*(int)> list_;
};

} // namespace

// =================================================================== set-up

TFACTTMP::TFACTTMP() : QVScreen(QStringLiteral("TFACTTMP"))
{
    setCaption(QStringLiteral("Módulo de Documentos Fiscales"));
    setHelpTopic(QStringLiteral("HLP_Tfacttmp.htm"));
    setDesignedPlacement(45, 375, 21240, 9675);
    hv_.resize(H_Count);
    buf_.resize(H_Count);
    cmp_.resize(H_Count);
    buildForm();
}

TFACTTMP::~TFACTTMP() = default;

int TFACTTMP::QVObjDsp(short& tipdoc, short& tipcte, int& ncliente, QString& numfacttmp, short& emfc, short& scfc,
                       short& alfc, QString& mode, int& numfactValue, QString& numser, short& tipoPersona,
                       QString& numserx, QString& numfactx, QString& folioFiscalOrigen, QString& sucNom,
                       QString& uniNom, QString& tipoRelacion, QString& usuario)
{
    return DisplayTied(std::tie(frA1700tipdo, frA1699tipct, frA1710nclie, frAV13ffactu, frA1694emfct, frA1695scfct,
                                frA1696alfct, frQv_mode, frA1717conse, frA1697numse, frAV40TipoPe, frA2758numse,
                                frA2759numfa, frA3121Folio, frAV63SucNom, frAV64UniNom, frA3363TipoR, frAV66Usuari),
                       tipdoc, tipcte, ncliente, numfacttmp, emfc, scfc, alfc, mode, numfactValue, numser,
                       tipoPersona, numserx, numfactx, folioFiscalOrigen, sucNom, uniNom, tipoRelacion, usuario);
}

void TFACTTMP::buildForm()
{
    auto* outer = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    outer->addLayout(top);
    auto edit = [this](const char* name, int maxLen = 0) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        if (maxLen > 0)
            e->setMaxLength(maxLen);
        return e;
    };
    auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    auto label = [this](const QString& text) { return new QLabel(text, this); };

    cboTipoDocto_ = combo("cboTipoDocto");
    cboTipoCliente_ = combo("cboTipoCliente");
    edtSucursal_ = edit("edtSucursal");
    edtSucNom_ = edit("edtSucNom");
    edtUnidad_ = edit("edtUnidad");
    edtUniNom_ = edit("edtUniNom");
    edtSerie_ = edit("edtSerie");
    edtNumDocto_ = edit("edtNumDocto", 8);
    edtSerieX_ = edit("edtSerieX");
    edtFolioX_ = edit("edtFolioX");
    edtFolioFiscal_ = edit("edtFolioFiscal");
    edtSustitucion_ = edit("edtSustitucion");
    chkFletes_ = new QCheckBox(QStringLiteral("Factura para Fletes"), this);
    chkFletes_->setObjectName(QStringLiteral("chkFletes"));
    cboCanal_ = combo("cboCanal");
    chkFierro_ = new QCheckBox(QStringLiteral("Retención por Venta de Fierro"), this);
    chkFierro_->setObjectName(QStringLiteral("chkFierro"));
    edtDescto_ = edit("edtDescto", 6);
    edtFecha_ = edit("edtFecha", 10);
    edtCliente_ = edit("edtCliente", 7);
    edtNomCliente_ = edit("edtNomCliente");
    edtRFC_ = edit("edtRFC");
    cboMetodo_ = combo("cboMetodo");
    cboForma_ = combo("cboForma");
    cboUso_ = combo("cboUso");
    edtCP_ = edit("edtCP");
    edtComent_ = edit("edtComent", 800);
    edtSubtotal_ = edit("edtSubtotal");
    edtDescuento_ = edit("edtDescuento");
    edtIVA_ = edit("edtIVA");
    edtIEPS_ = edit("edtIEPS");
    edtRet_ = edit("edtRet");
    edtTotal_ = edit("edtTotal");
    edtLetra_ = edit("edtLetra");
    for (QLineEdit* e : {edtSubtotal_, edtDescuento_, edtIVA_, edtIEPS_, edtRet_, edtTotal_, edtDescto_, edtCliente_,
                         edtSucursal_, edtUnidad_})
        e->setAlignment(Qt::AlignRight);

    int r = 0;
    top->addWidget(label(QStringLiteral("Tipo de Documento")), r, 0);
    top->addWidget(cboTipoDocto_, r, 1);
    top->addWidget(label(QStringLiteral("Tipo de Cliente")), r, 2);
    top->addWidget(cboTipoCliente_, r, 3);
    top->addWidget(edtSustitucion_, r, 4, 1, 2);
    ++r;
    top->addWidget(label(QStringLiteral("Sucursal :")), r, 0);
    top->addWidget(edtSucursal_, r, 1);
    top->addWidget(edtSucNom_, r, 2, 1, 2);
    top->addWidget(label(QStringLiteral("U. Operativa :")), r, 4);
    top->addWidget(edtUnidad_, r, 5);
    top->addWidget(edtUniNom_, r, 6, 1, 2);
    ++r;
    top->addWidget(label(QStringLiteral("Serie")), r, 0);
    top->addWidget(edtSerie_, r, 1);
    top->addWidget(label(QStringLiteral("Nº de Docto.")), r, 2);
    top->addWidget(edtNumDocto_, r, 3);
    top->addWidget(label(QStringLiteral("Serie")), r, 4);
    top->addWidget(edtSerieX_, r, 5);
    top->addWidget(label(QStringLiteral("Folio")), r, 6);
    top->addWidget(edtFolioX_, r, 7);
    ++r;
    top->addWidget(label(QStringLiteral("Folio Fiscal")), r, 0);
    top->addWidget(edtFolioFiscal_, r, 1, 1, 3);
    top->addWidget(chkFletes_, r, 4, 1, 2);
    top->addWidget(label(QStringLiteral("Canal")), r, 6);
    top->addWidget(cboCanal_, r, 7);
    ++r;
    top->addWidget(chkFierro_, r, 0, 1, 2);
    top->addWidget(label(QStringLiteral("Porcentaje de Descuento :")), r, 2);
    top->addWidget(edtDescto_, r, 3);
    top->addWidget(label(QStringLiteral("Fecha")), r, 4);
    top->addWidget(edtFecha_, r, 5);
    ++r;
    top->addWidget(label(QStringLiteral("Cliente:")), r, 0);
    top->addWidget(edtCliente_, r, 1);
    top->addWidget(edtNomCliente_, r, 2, 1, 4);
    top->addWidget(label(QStringLiteral("R.F.C.:")), r, 6);
    top->addWidget(edtRFC_, r, 7);
    ++r;
    top->addWidget(label(QStringLiteral("Metodo de Pago :")), r, 0);
    top->addWidget(cboMetodo_, r, 1);
    top->addWidget(label(QStringLiteral("Forma de Pago :")), r, 2);
    top->addWidget(cboForma_, r, 3);
    top->addWidget(label(QStringLiteral("Uso de CFDI :")), r, 4);
    top->addWidget(cboUso_, r, 5);
    top->addWidget(label(QStringLiteral("Codigo Postal :")), r, 6);
    top->addWidget(edtCP_, r, 7);
    ++r;
    top->addWidget(label(QStringLiteral("Comentarios :")), r, 0);
    top->addWidget(edtComent_, r, 1, 1, 7);

    grid_ = new QTableWidget(0, ColCount, this);
    grid_->setObjectName(QStringLiteral("ctrS26gs"));
    const double tpp = QV_AXFUN::TwipsPerPixel() > 0 ? QV_AXFUN::TwipsPerPixel() : 15.0;
    for (int c = 0; c < ColCount; ++c) {
        grid_->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(kGrid[c].caption)));
        grid_->setColumnWidth(c, int(kGrid[c].widthTwips / tpp));
        grid_->setColumnHidden(c, !kGrid[c].visible);
    }
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    grid_->setItemDelegate(new LineDelegate(this, [this](int column) -> const QVector<QPair<QVariant, QString>>* {
        switch (column) {
        case ColProdServ: return &prodList_;
        case ColUnidad: return &unitList_;
        case ColIva: return &ivaList_;
        case ColIeps: return &iepsList_;
        default: return nullptr;
        }
    }));
    outer->addWidget(grid_, 1);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int r2, int c2, int pr, int pc) {
        HandlerScope scope(this);
        qv::screens::Trapped([&] { onCurrentCellChanged(r2, c2, pr, pc); });
    });
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (loading_ || moving_ || cellGuard_ || level_ != 2 || !item || item->row() != curRow_)
            return;
        lineChanged_ = true;
        // Editing a field again runs its own rule again.
        if (const int n = ruleOfColumn(item->column()); n > 0 && gridNext_ > n)
            gridNext_ = n;
    });

    auto* totals = new QGridLayout;
    outer->addLayout(totals);
    totals->addWidget(label(QStringLiteral("Subtotal :")), 0, 0);
    totals->addWidget(edtSubtotal_, 0, 1);
    totals->addWidget(label(QStringLiteral("Descuento :")), 0, 2);
    totals->addWidget(edtDescuento_, 0, 3);
    totals->addWidget(label(QStringLiteral("I.E.P.S. :")), 0, 4);
    totals->addWidget(edtIEPS_, 0, 5);
    totals->addWidget(label(QStringLiteral("I.V.A. :")), 1, 0);
    totals->addWidget(edtIVA_, 1, 1);
    totals->addWidget(label(QStringLiteral("Retensiones :")), 1, 2);
    totals->addWidget(edtRet_, 1, 3);
    totals->addWidget(label(QStringLiteral("Total")), 1, 4);
    totals->addWidget(edtTotal_, 1, 5);
    totals->addWidget(label(QStringLiteral("Importe Total con Letra:")), 2, 0);
    totals->addWidget(edtLetra_, 2, 1, 1, 5);

    auto* buttons = new QHBoxLayout;
    outer->addLayout(buttons);
    btnEnter_ = new QPushButton(QStringLiteral("Aceptar"), this);
    btnEnter_->setObjectName(QStringLiteral("qvBtn51"));
    btnDelete_ = new QPushButton(QStringLiteral("Eliminar"), this);
    btnDelete_->setObjectName(QStringLiteral("Btn_delete"));
    btnCancel_ = new QPushButton(QStringLiteral("Salir"), this);
    btnCancel_->setObjectName(QStringLiteral("Btn_cancel"));
    buttons->addStretch();
    buttons->addWidget(btnEnter_);
    buttons->addWidget(btnDelete_);
    buttons->addWidget(btnCancel_);
    connect(btnEnter_, &QPushButton::clicked, this, [this] {
        if (busy_)
            return;
        HandlerScope scope(this);
        busy_ = true;
        qv::screens::Trapped([&] { Qv_Enter_exec(); });
        busy_ = false;
    });
    connect(btnDelete_, &QPushButton::clicked, this, [this] {
        if (busy_)
            return;
        HandlerScope scope(this);
        busy_ = true;
        qv::screens::Trapped([&] { PressDelete(); });
        busy_ = false;
    });
    connect(btnCancel_, &QPushButton::clicked, this, [this] { Unload(); });

    fields_ = {nullptr,    edtNumDocto_, chkFletes_, cboCanal_, chkFierro_, edtDescto_,
               edtFecha_,  edtCliente_,  cboMetodo_, cboForma_, cboUso_,    edtComent_};
    for (int n = 1; n < fields_.size(); ++n)
        fields_[n]->installEventFilter(this);
    grid_->installEventFilter(this);
    // Clicks on the boxes and choices in the lists take the field.
    connect(chkFletes_, &QCheckBox::clicked, this, [this] { acceptField(2); });
    connect(chkFierro_, &QCheckBox::clicked, this, [this] { acceptField(4); });
    connect(cboCanal_, &QComboBox::activated, this, [this] { acceptField(3); });
    connect(cboMetodo_, &QComboBox::activated, this, [this] { acceptField(8); });
    connect(cboForma_, &QComboBox::activated, this, [this] { acceptField(9); });
    connect(cboUso_, &QComboBox::activated, this, [this] { acceptField(10); });
    connect(edtComent_, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = edtComent_->cursorPosition();
        edtComent_->setText(t.toUpper());
        edtComent_->setCursorPosition(pos);
    });
    const auto digits = QRegularExpression(QStringLiteral("[0-9.,\\-]*"));
    edtDescto_->setValidator(new QRegularExpressionValidator(digits, edtDescto_));
    edtCliente_->setValidator(new QRegularExpressionValidator(digits, edtCliente_));
}

QWidget* TFACTTMP::Control(const QString& name) const { return findChild<QWidget*>(name); }

QVariant TFACTTMP::HeaderValue(const QString& column) const
{
    for (int i = 0; i < kColCount; ++i)
        if (colName(i).compare(column, Qt::CaseInsensitive) == 0)
            return hv_[i];
    return {};
}

void TFACTTMP::qv_Init_all()
{
    for (int i = 0; i < kColCount; ++i) {
        hv_[i] = emptyValue(kCols[i].kind);
        buf_[i] = emptyValue(kCols[i].kind);
        cmp_[i] = emptyValue(kCols[i].kind);
    }
    bufValid_ = false;
    level_ = 0;
    headerNext_ = 1;
    focused_ = 0;
    closing_ = running_ = promptOrLoad_ = switching_ = rowFound_ = refusal_ = changed_ = busy_ = false;
    validating_ = headerHadFocus_ = dateInvalid_ = clientFound_ = loading_ = false;
    providerPayMethod_ = 0;
    docYear_ = 0;
    words_.clear();
    savedWords_.clear();
    substitution_.clear();
    totals_ = savedTotals_ = DocumentTotals{};
    oldAmounts_ = LineAmounts{};
    counter_ = savedCounter_ = 0;
    rows_.clear();
    wl_ = stored_ = asRead_ = Line{};
    lineMode_ = QStringLiteral("DSP");
    gridNext_ = 1;
    lineChanged_ = rowLocked_ = false;
    curRow_ = -1;
}

void TFACTTMP::fillLists()
{
    auto fill = [](QComboBox* combo, const char* cursor, const char* sql, bool numericKey) {
        combo->clear();
        auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, QString::fromLatin1(cursor),
                                            QStringLiteral("TFACTTMP"), QString::fromLatin1(sql));
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
            combo->addItem(c.GetText(2), numericKey ? QVariant(int(c.GetLong(1))) : QVariant(c.GetText(1)));
        c.SetClosable();
    };
    qvcsgral_MOD::ConnectOnce();
    fill(cboCanal_, "DC1402229", "SELECT CanalCve, CanalDes FROM CATALOGOS.CANAL ORDER BY CanalDes", true);
    fill(cboMetodo_, "DC1403205",
         "SELECT c_CveMetodoPago, c_DescMetodoPago FROM ZEP.C_METODOPAGO ORDER BY c_DescMetodoPago", false);
    fill(cboForma_, "DC1403201",
         "SELECT c_CveFormaPago, c_Desc_FormaPago FROM ZEP.C_FORMAPAGO ORDER BY c_Desc_FormaPago", true);
    fill(cboUso_, "DC1403218", "SELECT c_CveUsoCFDI, c_DescUsoCFDI FROM ZEP.C_USOCFDI ORDER BY c_DescUsoCFDI",
         false);
    cboTipoCliente_->clear();
    cboTipoCliente_->addItem(QStringLiteral("Empleados"), 1);
    cboTipoCliente_->addItem(QStringLiteral("Clientes Diversos"), 2);
    cboTipoCliente_->addItem(QStringLiteral("Proveedores"), 3);
    cboTipoDocto_->clear();
    cboTipoDocto_->addItem(QStringLiteral("Factura"), 1);
    cboTipoDocto_->addItem(QStringLiteral("Recibo"), 2);
    cboTipoDocto_->addItem(QStringLiteral("Nota de Crédito"), 3);
    cboTipoDocto_->addItem(QStringLiteral("Nota de Cargo"), 4);

    auto pairs = [](QVector<QPair<QVariant, QString>>& list, const char* cursor, const char* sql) {
        list.clear();
        auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, QString::fromLatin1(cursor),
                                            QStringLiteral("TFACTTMP"), QString::fromLatin1(sql));
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
            list.append({c.GetText(1), c.GetText(2)});
        c.SetClosable();
    };
    pairs(prodList_, "DC1403273",
          "SELECT c_ClaveProdServ, c_Desc_ProdServ FROM ZEP.C_CVEPRODSERV ORDER BY c_Desc_ProdServ");
    pairs(unitList_, "DC1403276", "SELECT c_ClaveUnidad, c_Desc_Unidad FROM ZEP.C_CVEUNIDAD ORDER BY c_Desc_Unidad");
    ivaList_ = {{QVariant::fromValue(Currency()), QStringLiteral("0")},
                {QVariant::fromValue(Currency::fromText(u"0.16")), QStringLiteral("16 %")}};
    iepsList_.clear();
    const char* const ieps[] = {"0",    "0.5",  "1.0",  "1.5",  "2.0",  "2.5",  "3.0", "3.5", "4.0",
                                "4.5",  "5.0",  "5.5",  "6.0",  "6.5",  "7.0",  "7.5", "8.0", "8.5",
                                "9.0",  "10.0", "10.5", "11.0", "11.5", "12.0", "9.5"};
    for (const char* caption : ieps) {
        const QString text = QString::fromLatin1(caption);
        iepsList_.append({QVariant::fromValue(Currency::fromText(text) / 100), text});
    }
}

void TFACTTMP::QVPrepare()
{
    hv_[H_tipdoctmp] = int(frA1700tipdo);
    hv_[H_tipctetmp] = int(frA1699tipct);
    hv_[H_ncliente2tmp] = frA1710nclie;
    hv_[H_emfctmp] = int(frA1694emfct);
    hv_[H_scfctmp] = int(frA1695scfct);
    hv_[H_alfctmp] = int(frA1696alfct);
    hv_[H_consecfactmp] = frA1717conse;
    hv_[H_numsertmp] = qv::RTrim(frA1697numse);
    hv_[H_numsertmpx] = qv::RTrim(frA2758numse);
    hv_[H_numfacttmpx] = qv::RTrim(frA2759numfa);
    hv_[H_FolioFiscalOrigenTmp] = qv::RTrim(frA3121Folio);
    hv_[H_TipoRelacionTMP] = qv::RTrim(frA3363TipoR);
    // The draft number from the caller's text (also for "DSP", whose set-up
    // stops before the number is taken).
    if (const QString number = frAV13ffactu.trimmed(); !number.isEmpty() && number.size() <= 8)
        hv_[H_numfacttmp] = number.rightJustified(8, QLatin1Char('0'));
    mode_ = frQv_mode.trimmed().toUpper();
    if (mode_ != QLatin1String("INS") && mode_ != QLatin1String("DLT") && mode_ != QLatin1String("DSP"))
        mode_ = QStringLiteral("UPD");
    fillLists();
    // The lines grid: the branch's columns only on drafts of branch 1.
    const bool branchOne = frA1694emfct == 1;
    grid_->setColumnHidden(ColSuc, !branchOne);
    grid_->setColumnHidden(ColUop, !branchOne);
    grid_->setRowCount(0);
}

void TFACTTMP::QVActivated()
{
    BQVM_MOD::SetScreenActions({{QStringLiteral("impprev"), QStringLiteral("impprev")}});
}

// ============================================================ the start step

void TFACTTMP::QVStart()
{
    level_ = 0;
    switching_ = changed_ = closing_ = false;
    headerMode_ = linesMode_ = mode_;
    btnDelete_->setEnabled(mode_ == QLatin1String("DLT"));
    for (int i = kFirstCompared; i < kColCount; ++i)
        cmp_[i] = emptyValue(kCols[i].kind);
    asRead_ = Line{};
    saveTotals();
    changeLevel(1);
    headerNext_ = 1;
    // Start additions.
    edtSucNom_->setEnabled(false);
    edtUniNom_->setEnabled(false);
    if (qv::RTrim(hv_[H_TipoRelacionTMP].toString()) == QLatin1String("04")) {
        substitution_ = QStringLiteral("SUSTITUCION DE DOCUMENTO");
        edtSustitucion_->setVisible(true);
    } else {
        substitution_.clear();
        edtSustitucion_->setVisible(false);
    }
    edtSustitucion_->setEnabled(false);
    showHeader();
    showTotals();
    selectCombo(cboTipoDocto_, hv_[H_tipdoctmp].toInt());
    selectCombo(cboTipoCliente_, hv_[H_tipctetmp].toInt());
    edtSucursal_->setText(fmt(hv_[H_emfctmp].toInt(), kPicBranch));
    edtUnidad_->setText(fmt(hv_[H_scfctmp].toInt(), kPicBranch));
    edtSerie_->setText(hv_[H_numsertmp].toString());
    if (closing_) {
        RequestClose();
        return;
    }
    setStatusText(QV_AXFUN::ModeCaption(2, mode_));
    headerSetUp();
    if (mode_ == QLatin1String("DSP") || mode_ == QLatin1String("DLT")) {
        auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("T01405"),
                                            QStringLiteral("TFACTTMP"),
                                            QStringLiteral("SELECT %1 FROM ZEP.FACTTMP WHERE %2").arg(allColumns(), kKeyWhere));
        bindKey(c, 1);
        const int st = readHeader(c);
        c.SetClosable();
        if (st != 0) {
            qv::ShowMessage(QStringLiteral("No se encontró el registro"), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            closing_ = true;
            RequestClose();
            return;
        }
        takeCompareCopy();
        if (mode_ == QLatin1String("DSP")) {
            refreshHeader(true, true);
            QV_AXFUN::LockFields(this);
            for (int n = 2; n < fields_.size(); ++n)
                if (qobject_cast<QCheckBox*>(fields_[n]))
                    fields_[n]->setEnabled(false);
            grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        } else {
            processHeader(QStringLiteral("DLT"));
            closing_ = true;
            RequestClose();
            return;
        }
    }
    running_ = true;
}

void TFACTTMP::selectCombo(QComboBox* combo, const QVariant& key)
{
    const QSignalBlocker block(combo);
    int index = -1;
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant d = combo->itemData(i);
        const bool same = d.typeId() == QMetaType::QString
                              ? qv::RTrim(d.toString()) == qv::RTrim(key.toString())
                              : d.toInt() == key.toInt();
        if (same) {
            index = i;
            break;
        }
    }
    combo->setCurrentIndex(index);
}

// Header set-up (SA3W240).
void TFACTTMP::headerSetUp()
{
    edtNumDocto_->setEnabled(false);
    headerNext_ = 1;
    if (mode_ == QLatin1String("DSP"))
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{edtNomCliente_, edtRFC_, edtSubtotal_, edtIVA_, edtRet_,
                                                      cboTipoCliente_, edtSucursal_, edtUnidad_, edtNumDocto_,
                                                      edtLetra_, edtCP_, edtFolioFiscal_, cboTipoDocto_, edtSerie_,
                                                      edtSerieX_, edtFolioX_, edtDescuento_, edtIEPS_, edtTotal_})
        w->setEnabled(false);
    grid_->setColumnHidden(ColCons, true);
    applyDateRule(true);
    const bool receipt = hv_[H_tipdoctmp].toInt() == 2;
    chkFletes_->setVisible(!receipt);
    chkFierro_->setVisible(!receipt);
    // The draft number from the caller's text, eight digits padded with zeros.
    const QString number = frAV13ffactu.trimmed();
    if (!number.isEmpty() && number.size() <= 8)
        hv_[H_numfacttmp] = number.rightJustified(8, QLatin1Char('0'));
    edtNumDocto_->setText(qv::RTrim(hv_[H_numfacttmp].toString()));
    // The unit's series of the document type.
    QString series = hv_[H_numsertmp].toString();
    drafts::UnitSeries(short(hv_[H_emfctmp].toInt()), short(hv_[H_scfctmp].toInt()), short(hv_[H_tipdoctmp].toInt()),
                       series);
    hv_[H_numsertmp] = qv::RTrim(series);
    edtSucursal_->setText(fmt(hv_[H_emfctmp].toInt(), kPicBranch));
    edtUnidad_->setText(fmt(hv_[H_scfctmp].toInt(), kPicBranch));
    selectCombo(cboTipoDocto_, hv_[H_tipdoctmp].toInt());
    edtSerie_->setText(hv_[H_numsertmp].toString());
    // A credit note that cancels a document already cancelled.
    if (hv_[H_tipdoctmp].toInt() == 3 && hv_[H_cancelcfdtmp].toInt() == 1) {
        short flag = 0;
        drafts::RelatedCancelled(short(hv_[H_emfctmp].toInt()), short(hv_[H_scfctmp].toInt()),
                                 hv_[H_numsertmpx].toString(), hv_[H_numfacttmpx].toString(), flag);
        if (flag == 1)
            qv::ShowMessage(QStringLiteral("Ese documento ya esta cancelado..."), qv::MsgButtons::Ok,
                            qv::MsgIcon::Warning);
    }
}

void TFACTTMP::applyDateRule(bool moveFocus)
{
    const Date d = hv_[H_fecfacttmp].value<Date>();
    const bool enabled = !d.isEmpty() && qvdtfun_mod::DateOnly(d) >= dateLimit();
    if (!enabled) {
        edtFecha_->setEnabled(false);
        return;
    }
    if (!edtFecha_->isEnabled()) {
        edtFecha_->setEnabled(true);
        if (moveFocus && focused_ > 5)
            edtFecha_->setFocus();
    }
}

void TFACTTMP::focusFirstHeaderField()
{
    QV_AXFUN::FocusFirstOf(this, {QStringLiteral("chkFletes"), QStringLiteral("cboCanal"), QStringLiteral("chkFierro"),
                                  QStringLiteral("edtDescto"), QStringLiteral("edtFecha"), QStringLiteral("edtCliente"),
                                  QStringLiteral("cboMetodo"), QStringLiteral("cboForma"), QStringLiteral("cboUso"),
                                  QStringLiteral("edtComent")});
}

// =========================================================== header display

void TFACTTMP::showHeader()
{
    edtSustitucion_->setText(substitution_);
    edtSerieX_->setText(hv_[H_numsertmpx].toString().toUpper());
    edtFolioX_->setText(hv_[H_numfacttmpx].toString().toUpper());
    edtFolioFiscal_->setText(qv::RTrim(hv_[H_FolioFiscalOrigenTmp].toString()));
    edtSucNom_->setText(qv::RTrim(frAV63SucNom));
    edtUniNom_->setText(qv::RTrim(frAV64UniNom));
    edtNumDocto_->setText(qv::RTrim(hv_[H_numfacttmp].toString()));
    edtFecha_->setText(qvdtfun_mod::FormatDate(hv_[H_fecfacttmp].value<Date>(), QStringLiteral("dd/mm/yyyy")));
    selectCombo(cboCanal_, hv_[H_cvecantmp].toInt());
    edtCliente_->setText(fmt(hv_[H_nclientetmp].toInt(), kPicClient));
    edtNomCliente_->setText(hv_[H_nomclientetmp].toString().toUpper());
    edtRFC_->setText(hv_[H_rfcfacttmp].toString().toUpper());
    edtComent_->setText(hv_[H_comentfacttmp].toString().toUpper());
    auto box = [](QCheckBox* b, int v) {
        const QSignalBlocker block(b);
        b->setTristate(v != 0 && v != 1);
        b->setCheckState(v == 0 ? Qt::Unchecked : (v == 1 ? Qt::Checked : Qt::PartiallyChecked));
    };
    box(chkFierro_, hv_[H_factretentmp].toInt());
    box(chkFletes_, hv_[H_retbantmp].toInt());
    edtDescto_->setText(fmt(hv_[H_DesctoTmp].value<Currency>(), kPicPct));
    selectCombo(cboForma_, hv_[H_c_CveFormaPago].toInt());
    selectCombo(cboMetodo_, hv_[H_c_CveMetodoPago].toString());
    selectCombo(cboUso_, hv_[H_c_CveUsoCFDI].toString());
    edtCP_->setText(qv::RTrim(hv_[H_c_CodigoPostalTMP].toString()));
    showTotals();
}

// The document totals and the values the lines level shows (DS3W241).
void TFACTTMP::showTotals()
{
    edtIVA_->setText(fmt(totals_.vat, kPicIva));
    edtIEPS_->setText(fmt(totals_.ieps, kPicIeps));
    edtTotal_->setText(fmt(totals_.total, kPicTotal));
    edtRet_->setText(fmt(totals_.withheld, kPicIva));
    edtDescuento_->setText(fmt(totals_.discount, kPicDescto));
    edtSubtotal_->setText(fmt(totals_.subtotal, kPicTotal));
    edtCliente_->setText(fmt(hv_[H_nclientetmp].toInt(), kPicClient));
    edtLetra_->setText(words_.toUpper());
    edtDescto_->setText(fmt(hv_[H_DesctoTmp].value<Currency>(), kPicPct));
}

TaxOptions TFACTTMP::options() const
{
    return TaxOptions::ForDraft(hv_[H_DesctoTmp].value<Currency>(), hv_[H_retbantmp].toInt() == 1,
                                hv_[H_factretentmp].toInt() == 1);
}

void TFACTTMP::formWords()
{
    PMONTO1_MOD::Execute(totals_.roundedTotal, words_);
}

// The totals in full from the stored lines (subtotal, discount, taxes,
// withholding, total); they also become the saved ones.
void TFACTTMP::computeFullTotals()
{
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("T014015"), QStringLiteral("TFACTTMP"),
        QStringLiteral("SELECT cantidadtmp, punitmp, ivalintmp, TasaIepsTmp, IvaIepsTmp FROM ZEP.FACTTMP1 WHERE %1 "
                       "ORDER BY emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, consfactmp")
            .arg(kKeyWhere));
    c.SetFetchSize(10);
    bindKey(c, 1);
    std::vector<LineInput> inputs;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        inputs.push_back({c.GetCurrency(1), c.GetCurrency(2), c.GetCurrency(3), c.GetCurrency(4), c.GetLong(5) == 1});
    c.SetClosable();
    totals_ = ComputeDocument(inputs, options());
    savedTotals_ = totals_;
}

// ============================================================ header reads

void TFACTTMP::bindKey(qv::data::Cursor& c, int firstPos)
{
    int p = firstPos;
    for (int k : kKey) {
        if (kCols[k].kind == T)
            c.SetText(p++, blankIfEmpty(hv_[k].toString()));
        else
            c.SetLong(p++, hv_[k].toInt());
    }
}

int TFACTTMP::readHeader(qv::data::Cursor& c)
{
    const int st = c.FetchFirst();
    if (st != 0)
        return st;
    for (int i = 0; i < kColCount; ++i) {
        switch (kCols[i].kind) {
        case N: buf_[i] = int(c.GetLong(i + 1)); break;
        case T: buf_[i] = c.GetText(i + 1); break;
        case M: buf_[i] = QVariant::fromValue(c.GetCurrency(i + 1)); break;
        default: buf_[i] = QVariant::fromValue(c.GetDateValue(i + 1)); break;
        }
    }
    bufValid_ = true;
    return st;
}

void TFACTTMP::takeCompareCopy()
{
    for (int i = kFirstCompared; i < kColCount; ++i)
        cmp_[i] = buf_[i];
}

bool TFACTTMP::differsFromCompareCopy() const
{
    for (int i = kFirstCompared; i < kColCount; ++i) {
        switch (kCols[i].kind) {
        case N:
            if (buf_[i].toInt() != cmp_[i].toInt())
                return true;
            break;
        case T:
            if (qv::RTrim(buf_[i].toString()) != qv::RTrim(cmp_[i].toString()))
                return true;
            break;
        case M:
            if (buf_[i].value<Currency>() != cmp_[i].value<Currency>())
                return true;
            break;
        default:
            if (!qvdtfun_mod::DateCompare(buf_[i].value<Date>(), QStringLiteral("="), cmp_[i].value<Date>()))
                return true;
            break;
        }
    }
    return false;
}

// Refresh of the header after a read (RefreshHeader).
void TFACTTMP::refreshHeader(bool display, bool takeRow)
{
    changed_ = false;
    if (takeRow && bufValid_)
        for (int i = H_numfacttmp; i < kColCount; ++i)
            hv_[i] = buf_[i];
    savedCounter_ = counter_ = hv_[H_ultconsetmp].toInt();
    if (mode_ == QLatin1String("INS") && hv_[H_fecfacttmp].value<Date>().isEmpty()) {
        const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
        hv_[H_fecfacttmp] = QVariant::fromValue(qvdtfun_mod::IsoToDate(now.left(10)));
    }
    if (mode_ == QLatin1String("INS") && hv_[H_condictmp].toInt() == 0)
        hv_[H_condictmp] = 1;
    hv_[H_factayotmp] = int(frAV40TipoPe);
    hv_[H_UsrCapturaTMP] = frAV66Usuari;
    applyDateRule(false);
    docYear_ = hv_[H_fecfacttmp].value<Date>().isEmpty() ? 0 : hv_[H_fecfacttmp].value<Date>().year();
    if (hv_[H_tipctetmp].toInt() == 3)
        hv_[H_factmetodopagotmp] = int(providerPayMethod_);
    computeFullTotals();
    if (display)
        showHeader();
    loadLines();
    mode_ = headerMode_;
}

void TFACTTMP::blankHeader()
{
    for (int i = 0; i < kColCount; ++i)
        if (!isKey(i) || i == H_numfacttmp)
            if (i != H_ncliente2tmp && i != H_consecfactmp && i != H_numsertmpx && i != H_numfacttmpx &&
                i != H_FolioFiscalOrigenTmp && i != H_TipoRelacionTMP)
                hv_[i] = emptyValue(kCols[i].kind);
    totals_ = savedTotals_ = DocumentTotals{};
    words_.clear();
    clientFound_ = false;
    providerPayMethod_ = 0;
    docYear_ = 0;
}

// ====================================================== header field checks

bool TFACTTMP::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == grid_) {
            HandlerScope scope(this);
            gridFocusSeen_ = true;
            if (!gridEntering_ && !eventsSuspended_ && level_ != 2 && running_) {
                gridEntering_ = true;
                qv::screens::Trapped([&] {
                    if (changeLevel(2)) {
                        rowModeStep();
                        if (grid_->currentRow() < 0 && grid_->rowCount() > 0) {
                            moveGridCell(0, ColArea);
                            rowModeStep();
                        }
                    }
                });
                gridEntering_ = false;
            }
        } else {
            for (int n = 1; n < fields_.size(); ++n)
                if (watched == fields_[n]) {
                    HandlerScope scope(this);
                    qv::screens::Trapped([&] { headerFieldFocusIn(n); });
                    break;
                }
        }
    } else if (event->type() == QEvent::MouseButtonPress && !eventsSuspended_ && mode_ != QLatin1String("DSP") &&
               static_cast<QMouseEvent*>(event)->button() == Qt::RightButton &&
               (watched == edtDescto_ || watched == edtCliente_ || watched == edtFecha_)) {
        HandlerScope scope(this);
        qv::screens::Trapped([&] { rightClick(static_cast<QWidget*>(watched)); });
        return true;
    } else if (event->type() == QEvent::KeyPress && watched == grid_ && level_ == 2) {
        // Enter moves forwards like Tab; Ctrl+Insert goes to the new-row line.
        auto* k = static_cast<QKeyEvent*>(event);
        const int row = grid_->currentRow();
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && row >= 0) {
            HandlerScope scope(this);
            int next = grid_->currentColumn() + 1;
            while (next < ColCount && (grid_->isColumnHidden(next) || !kGrid[next].input))
                ++next;
            if (next < ColCount)
                grid_->setCurrentCell(row, next);
            else if (row + 1 < grid_->rowCount())
                grid_->setCurrentCell(row + 1, ColArea);
            else
                saveRow(row);
            return true;
        }
        if (k->key() == Qt::Key_Insert && (k->modifiers() & Qt::ControlModifier)) {
            HandlerScope scope(this);
            grid_->setCurrentCell(grid_->rowCount() - 1, ColArea);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && level_ == 1) {
        for (int n = 2; n < fields_.size(); ++n)
            if (watched == fields_[n] && headerNext_ > n)
                headerNext_ = n;
    }
    return QVScreen::eventFilter(watched, event);
}

// The calculator on the discount and the client number, the calendar on the
// date (only for dates the screen lets change).
void TFACTTMP::rightClick(QWidget* field)
{
    const int n = field == edtDescto_ ? 5 : (field == edtCliente_ ? 7 : 6);
    if (n == 6) {
        const Date d = hv_[H_fecfacttmp].value<Date>();
        if (d.isEmpty() || qvdtfun_mod::DateOnly(d) < dateLimit())
            return;
    }
    auto* edit = static_cast<QLineEdit*>(field);
    edit->setEnabled(false);
    eventsSuspended_ = true;
    if (n == 6) {
        edit->setText(qv_mcal_mod::DropCalendar(edit->text(), QStringLiteral("dd/mm/yyyy"), edit));
    } else {
        QString text = QStringLiteral("0") + edit->text().remove(QLatin1Char(','));
        const double value = QVCALC_MOD::Calculator(text.toDouble(), edit);
        edit->setText(n == 5 ? QString::number(value, 'f', 2) : QString::number(qint64(value)));
    }
    edit->setEnabled(true);
    eventsSuspended_ = false;
    focused_ = n;
    acceptField(n);
    edit->setFocus();
}

// Focus gained by checked field n.
bool TFACTTMP::headerFieldFocusIn(int n)
{
    if (eventsSuspended_ || validating_ || switching_ || !running_)
        return false;
    if (!changeLevel(1))
        return false;
    if (closing_) {
        RequestClose();
        return false;
    }
    headerHadFocus_ = true;
    validateHeader(n);
    focused_ = n;
    if (auto* e = qobject_cast<QLineEdit*>(fields_[n]))
        e->selectAll();
    if (closing_)
        RequestClose();
    return true;
}

// Takes a field's value from its control and shows it again.
void TFACTTMP::acceptField(int n)
{
    if (n <= 0 || n >= fields_.size())
        return;
    if (mode_ == QLatin1String("DSP")) {
        showHeader();
        return;
    }
    auto box = [](QCheckBox* b, const QVariant& held) -> QVariant {
        switch (b->checkState()) {
        case Qt::Checked: return 1;
        case Qt::Unchecked: return 0;
        default: return held;
        }
    };
    switch (n) {
    case 1: hv_[H_numfacttmp] = qv::RTrim(edtNumDocto_->text()); break;
    case 2: hv_[H_retbantmp] = box(chkFletes_, hv_[H_retbantmp]); break;
    case 3: hv_[H_cvecantmp] = cboCanal_->currentIndex() < 0 ? 0 : cboCanal_->currentData().toInt(); break;
    case 4: hv_[H_factretentmp] = box(chkFierro_, hv_[H_factretentmp]); break;
    case 5: {
        QString t = edtDescto_->text();
        hv_[H_DesctoTmp] = QVariant::fromValue(QV_AXFUN::TextToCurrency(t, 5, 2));
        edtDescto_->setText(fmt(hv_[H_DesctoTmp].value<Currency>(), kPicPct));
        break;
    }
    case 6: {
        short invalid = 0;
        hv_[H_fecfacttmp] = QVariant::fromValue(
            qv_stdfu_mod::TextToDate(edtFecha_->text(), QStringLiteral("dd/mm/yyyy"), invalid));
        dateInvalid_ = invalid != 0;
        break;
    }
    case 7:
        hv_[H_nclientetmp] = QV_AXFUN::TextToLong(edtCliente_->text(), 6);
        edtCliente_->setText(fmt(hv_[H_nclientetmp].toInt(), kPicClient));
        break;
    case 8:
        if (cboMetodo_->currentIndex() >= 0)
            hv_[H_c_CveMetodoPago] = cboMetodo_->currentData().toString();
        break;
    case 9:
        if (cboForma_->currentIndex() >= 0)
            hv_[H_c_CveFormaPago] = cboForma_->currentData().toInt();
        break;
    case 10:
        if (cboUso_->currentIndex() >= 0)
            hv_[H_c_CveUsoCFDI] = cboUso_->currentData().toString();
        break;
    case 11:
        hv_[H_comentfacttmp] = qv::RTrim(edtComent_->text().toUpper());
        edtComent_->setText(hv_[H_comentfacttmp].toString());
        break;
    default: break;
    }
    if (headerNext_ > n)
        headerNext_ = n;
}

// Checks the header fields from the next one to check up to the one before `current`.
bool TFACTTMP::validateHeader(int current)
{
    if (mode_ == QLatin1String("DSP"))
        return false;
    acceptField(focused_);
    focused_ = 0;
    if (validating_)
        return false;
    validating_ = true;
    bool ok = true;
    for (int n = headerNext_; n < current && n <= 11; ++n) {
        bool passed = false;
        if (!qv::screens::Trapped([&] { passed = validateHeaderField(n); }))
            passed = false;
        if (!passed) {
            ok = false;
            break;
        }
        headerNext_ = n + 1;
    }
    validating_ = false;
    return ok;
}

bool TFACTTMP::validateHeaderField(int n)
{
    auto mark = [this](int col, const QVariant& v) {
        if (bufValid_ && qv::RTrim(buf_[col].toString()) != qv::RTrim(v.toString()))
            changed_ = true;
    };
    switch (n) {
    case 1: return checkDocumentKey();
    case 2:
        mark(H_retbantmp, hv_[H_retbantmp]);
        showHeader();
        return true;
    case 3:
        mark(H_cvecantmp, hv_[H_cvecantmp]);
        selectCombo(cboCanal_, hv_[H_cvecantmp].toInt());
        return true;
    case 4:
        mark(H_factretentmp, hv_[H_factretentmp]);
        // The withholding follows the two boxes.
        computeFullTotals();
        showTotals();
        return true;
    case 5: return checkDiscount();
    case 6: return checkDate();
    case 7: return checkClient();
    case 8:
    case 9:
    case 10: return checkCatalogKey(n);
    case 11:
        mark(H_comentfacttmp, hv_[H_comentfacttmp]);
        edtComent_->setText(hv_[H_comentfacttmp].toString().toUpper());
        return true;
    default: return true;
    }
}

// Check 1: the document key reads the draft.
bool TFACTTMP::checkDocumentKey()
{
    edtNumDocto_->setText(qv::RTrim(hv_[H_numfacttmp].toString()));
    clientFound_ = false;
    providerPayMethod_ = 0;
    docYear_ = 0;
    words_.clear();
    auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("T01405"), QStringLiteral("TFACTTMP"),
                                        QStringLiteral("SELECT %1 FROM ZEP.FACTTMP WHERE %2").arg(allColumns(), kKeyWhere));
    bindKey(c, 1);
    const int st = readHeader(c);
    c.SetClosable();
    if (st != 0) {
        bufValid_ = false;
        if (mode_ != QLatin1String("INS")) {
            closing_ = true;
            qv::ShowMessage(QStringLiteral("No se encontró el registro"));
            return false;
        }
        for (int i = kFirstCompared; i < kColCount; ++i)
            cmp_[i] = emptyValue(kCols[i].kind);
        // A new draft under the key given: everything outside the key empty.
        const QVariant number = hv_[H_numfacttmp];
        blankHeader();
        hv_[H_numfacttmp] = number;
        refreshHeader(true, false);
        setStatusText(QV_AXFUN::ModeCaption(2, mode_));
    } else {
        takeCompareCopy();
        refreshHeader(true, true);
        if (mode_ == QLatin1String("INS")) {
            qv::ShowMessage(QStringLiteral("Ya existe el registro"), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            return false;
        }
        setStatusText(QV_AXFUN::ModeCaption(2, mode_));
    }
    btnDelete_->setEnabled(false);
    if (mode_ == QLatin1String("INS")) {
        if (hv_[H_fecfacttmp].value<Date>().isEmpty()) {
            const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
            hv_[H_fecfacttmp] = QVariant::fromValue(qvdtfun_mod::IsoToDate(now.left(10)));
        }
        if (hv_[H_condictmp].toInt() == 0)
            hv_[H_condictmp] = 1;
        QString b = hv_[H_fcnomemptmp].toString(), u = hv_[H_fcnomsuctmp].toString(), w = hv_[H_fcnomalmtmp].toString();
        drafts::WarehouseNames(short(hv_[H_emfctmp].toInt()), short(hv_[H_scfctmp].toInt()),
                               short(hv_[H_alfctmp].toInt()), b, u, w);
        hv_[H_fcnomemptmp] = b.left(35);
        hv_[H_fcnomsuctmp] = u.left(30);
        hv_[H_fcnomalmtmp] = w.left(35);
    }
    edtFecha_->setText(qvdtfun_mod::FormatDate(hv_[H_fecfacttmp].value<Date>(), QStringLiteral("dd/mm/yyyy")));
    docYear_ = hv_[H_fecfacttmp].value<Date>().isEmpty() ? 0 : hv_[H_fecfacttmp].value<Date>().year();
    edtSubtotal_->setText(fmt(totals_.subtotal, kPicTotal));
    return true;
}

// Check 5: the discount percentage recomputes the totals, the withholding
// with them, and forms the amount in words.
bool TFACTTMP::checkDiscount()
{
    const Currency pct = hv_[H_DesctoTmp].value<Currency>();
    if (bufValid_ && buf_[H_DesctoTmp].value<Currency>() != pct)
        changed_ = true;
    edtDescto_->setText(fmt(pct, kPicPct));
    if (pct < Currency()) {
        qv::ShowMessage(QStringLiteral("El Porcentaje de Descuento no puede ser negativo"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Warning);
        edtDescto_->setFocus();
        return false;
    }
    computeFullTotals();
    formWords();
    savedWords_ = words_;
    showTotals();
    return true;
}

bool TFACTTMP::checkDate()
{
    const Date d = hv_[H_fecfacttmp].value<Date>();
    if (bufValid_ && !qvdtfun_mod::DateCompare(buf_[H_fecfacttmp].value<Date>(), QStringLiteral("="), d))
        changed_ = true;
    if (dateInvalid_) {
        qv::ShowMessage(QStringLiteral("Fecha inválida"), qv::MsgButtons::Ok, qv::MsgIcon::None,
                        QStringLiteral("facttmp"));
        edtFecha_->setFocus();
        focused_ = 6;
        return false;
    }
    edtFecha_->setText(qvdtfun_mod::FormatDate(d, QStringLiteral("dd/mm/yyyy")));
    applyDateRule(false);
    docYear_ = d.isEmpty() ? 0 : d.year();
    return true;
}

bool TFACTTMP::checkClient()
{
    if (bufValid_ && buf_[H_nclientetmp].toInt() != hv_[H_nclientetmp].toInt())
        changed_ = true;
    edtCliente_->setText(fmt(hv_[H_nclientetmp].toInt(), kPicClient));
    int number = hv_[H_ncliente2tmp].toInt();
    QString name = hv_[H_nomclientetmp].toString(), rfc = hv_[H_rfcfacttmp].toString(),
            a1 = hv_[H_domiciliotmp].toString(), a2 = hv_[H_domicilio2tmp].toString(),
            city = hv_[H_ciudadfacttmp].toString(), provCp = hv_[H_FactCodPosTmp].toString(),
            method = hv_[H_c_CveMetodoPago].toString(), use = hv_[H_c_CveUsoCFDI].toString(),
            cp = hv_[H_c_CodigoPostalTMP].toString();
    short found = 0, provMethod = providerPayMethod_, form = short(hv_[H_c_CveFormaPago].toInt());
    PTIPCLIEN_MOD::Execute(short(hv_[H_emfctmp].toInt()), short(hv_[H_scfctmp].toInt()), short(hv_[H_alfctmp].toInt()),
                           short(hv_[H_tipctetmp].toInt()), hv_[H_nclientetmp].toInt(), number, name, rfc, a1, a2,
                           city, found, provCp, provMethod, form, method, use, cp);
    hv_[H_ncliente2tmp] = number;
    hv_[H_nomclientetmp] = name;
    hv_[H_rfcfacttmp] = rfc;
    hv_[H_domiciliotmp] = a1;
    hv_[H_domicilio2tmp] = a2;
    hv_[H_ciudadfacttmp] = city;
    hv_[H_FactCodPosTmp] = provCp;
    hv_[H_c_CveFormaPago] = int(form);
    hv_[H_c_CveMetodoPago] = method;
    hv_[H_c_CveUsoCFDI] = use;
    hv_[H_c_CodigoPostalTMP] = cp;
    providerPayMethod_ = provMethod;
    clientFound_ = found == 1;
    edtNomCliente_->setText(name.toUpper());
    edtRFC_->setText(rfc.toUpper());
    selectCombo(cboForma_, int(form));
    selectCombo(cboMetodo_, method);
    selectCombo(cboUso_, use);
    edtCP_->setText(qv::RTrim(cp));
    if (hv_[H_tipctetmp].toInt() == 3)
        hv_[H_factmetodopagotmp] = int(providerPayMethod_);
    if (!clientFound_) {
        qv::ShowMessage(QStringLiteral("Ese cliente no existe, verifique en el Catálogo correspondiente"),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        edtCliente_->setFocus();
        return false;
    }
    if (hv_[H_tipctetmp].toInt() == 2) {
        QString account = hv_[H_numerctapgotmp].toString();
        short collection = short(hv_[H_factmetodopagotmp].toInt());
        PTRAEBCOCTA_MOD::Execute(short(hv_[H_emfctmp].toInt()), short(hv_[H_scfctmp].toInt()),
                                 hv_[H_nclientetmp].toInt(), account, collection);
        hv_[H_numerctapgotmp] = account;
        hv_[H_factmetodopagotmp] = int(collection);
    }
    if (qv::RTrim(rfc).trimmed().size() <= 11) {
        qv::ShowMessage(QStringLiteral("El  R.F.C.   No Es Valido ... Verificar el Catalogo "), qv::MsgButtons::Ok,
                        qv::MsgIcon::Warning);
        edtCliente_->setFocus();
        return false;
    }
    showHeader();
    return true;
}

bool TFACTTMP::checkCatalogKey(int n)
{
    struct Catalog {
        int column;
        QComboBox* combo;
        const char* cursor;
        const char* sql;
        const char* message;
    };
    const Catalog cats[] = {
        {H_c_CveMetodoPago, cboMetodo_, "T01407",
         "SELECT c_DescMetodoPago FROM ZEP.C_METODOPAGO WHERE c_CveMetodoPago = ?", "No existe 'Metodos Pago'."},
        {H_c_CveFormaPago, cboForma_, "T01406", "SELECT c_Desc_FormaPago FROM ZEP.C_FORMAPAGO WHERE c_CveFormaPago = ?",
         "No existe 'Formas de Pago'."},
        {H_c_CveUsoCFDI, cboUso_, "T01408", "SELECT c_DescUsoCFDI FROM ZEP.C_USOCFDI WHERE c_CveUsoCFDI = ?",
         "No existe 'Usos CFDI'."},
    };
    const Catalog& cat = cats[n - 8];
    const QVariant key = hv_[cat.column];
    if (bufValid_ && qv::RTrim(buf_[cat.column].toString()) != qv::RTrim(key.toString()))
        changed_ = true;
    selectCombo(cat.combo, key);
    auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, QString::fromLatin1(cat.cursor),
                                        QStringLiteral("TFACTTMP"), QString::fromLatin1(cat.sql));
    if (kCols[cat.column].kind == T)
        c.SetText(1, blankIfEmpty(key.toString()));
    else
        c.SetLong(1, key.toInt());
    const int st = c.FetchFirst();
    c.SetClosable();
    if (st != 0) {
        qv::ShowMessage(QString::fromLatin1(cat.message), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        cat.combo->setFocus();
        return false;
    }
    return true;
}

// ============================================================= level switch

bool TFACTTMP::changeLevel(int target)
{
    if (target != level_ && !switching_) {
        switching_ = true;
        while (level_ != target) {
            if (level_ == 2) {
                // The lines are left: a row being edited is dropped, the line
                // counter is written and everything is committed.
                if (curRow_ >= 0 && lineChanged_)
                    abandonRow(curRow_);
                restoreTotals();
                showTotals();
                auto& c = qv::data::Cursor::Declare(
                    qvmdlcon_MOD::ConnDefault, QStringLiteral("T01409"), QStringLiteral("TFACTTMP"),
                    QStringLiteral("UPDATE ZEP.FACTTMP SET ultconsetmp = ? WHERE %1").arg(kKeyWhere));
                c.SetLong(1, counter_);
                bindKey(c, 2);
                c.Execute();
                c.SetClosable();
                hv_[H_ultconsetmp] = counter_;
                rowFound_ = false;
                mode_ = headerMode_;
                commitAll();
                if (closing_) {
                    switching_ = false;
                    return true;
                }
                headerNext_ = 1;
                level_ = 1;
                afterConfirm();
            } else if (level_ == 0) {
                level_ = 1;
            } else if (target == 2) {
                mode_ = headerMode_;
                acceptField(focused_);
                focused_ = 12;
                bool ok = validateHeader(12) && processHeader(headerMode_);
                if (!ok) {
                    if (refusal_) {
                        focusFirstHeaderField();
                        refusal_ = false;
                    }
                    switching_ = false;
                    return false;
                }
                headerNext_ = 1;
                focused_ = 0;
                level_ = 2;
                saveTotals();
            } else {
                headerNext_ = 1;
                level_ = 0;
            }
        }
        if (target == 2) {
            linesSetUp();
        } else if (target == 1) {
            headerSetUp();
            if (mode_ == QLatin1String("INS")) {
                blankHeader();
                showHeader();
                refreshHeader(false, false);
            }
        }
        switching_ = false;
    }
    level_ = target;
    if (level_ == 2)
        mode_ = linesMode_;
    else if (level_ == 1)
        mode_ = headerMode_;
    setStatusText(QV_AXFUN::ModeCaption(2, mode_));
    if (auto* frame = qv::MainForm::Instance())
        frame->SetPanel(1, statusText());
    return true;
}

void TFACTTMP::afterConfirm()
{
    if (mode_ == QLatin1String("INS")) {
        blankHeader();
        showHeader();
        headerSetUp();
        showHeader();
        focusFirstHeaderField();
    } else if (mode_ == QLatin1String("UPD") || mode_ == QLatin1String("DLT")) {
        closing_ = true;
    }
}

void TFACTTMP::commitAll()
{
    qv::data::CommitAll();
}

// ========================================================== header process

bool TFACTTMP::processHeader(const QString& inMode)
{
    mode_ = inMode;
    setStatusText(QV_AXFUN::ModeCaption(2, mode_));
    if (mode_ == QLatin1String("DLT")) {
        prepareDelete();
        takeCompareCopy();
        if (!qv::AskYesNo(QStringLiteral("Eliminar toda la información en") +
                          QStringLiteral("Tabla Temporal de Documentos Fiscales  (Maestro)?"))) {
            closing_ = true;
            return false;
        }
    }
    if (mode_ != QLatin1String("INS")) {
        QStringList nonKey = nonKeyColumns();
        auto& c = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("T01404"), QStringLiteral("TFACTTMP"),
            QStringLiteral("SELECT %1 FROM ZEP.FACTTMP WHERE %2 FOR UPDATE OF %3 NOWAIT")
                .arg(allColumns(), kKeyWhere, nonKey.join(QStringLiteral(", "))));
        c.SetLockRetry(false);
        bindKey(c, 1);
        const int st = readHeader(c);
        c.SetClosable();
        if (st == 103) {
            refusal_ = true;
            qv::ShowMessage(QStringLiteral("Registroreservado por otro"), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            return false;
        }
        rowFound_ = st != 101;
        if (st == 101 || differsFromCompareCopy()) {
            focusFirstHeaderField();
            headerNext_ = 1;
            qv::ShowMessage(QStringLiteral("FACTTMP fue modificada."), qv::MsgButtons::Ok, qv::MsgIcon::Information);
            restoreTotals();
            return false;
        }
    }
    if (mode_ == QLatin1String("INS") || mode_ == QLatin1String("UPD")) {
        if (!writeHeader())
            return false;
    } else if (mode_ == QLatin1String("DLT")) {
        if (!deleteWholeDraft())
            return false;
    }
    saveTotals();
    if (mode_ == QLatin1String("DLT")) {
        mode_ = headerMode_;
        commitAll();
        if (closing_)
            return false;
        closing_ = true;
    } else {
        headerSetUp();
        showHeader();
        if (!switching_ && grid_->isEnabled())
            grid_->setFocus();
    }
    if (auto* frame = qv::MainForm::Instance())
        frame->SetPanel(2, QStringLiteral("Done"));
    changed_ = false;
    return true;
}

void TFACTTMP::prepareDelete()
{
    mode_ = headerMode_ = QStringLiteral("DLT");
    for (QWidget* w : std::initializer_list<QWidget*>{edtNomCliente_, edtRFC_, edtSubtotal_, edtIVA_, edtRet_,
                                                      cboTipoCliente_, edtSucursal_, edtUnidad_, edtLetra_, edtCP_,
                                                      edtFolioFiscal_})
        w->setEnabled(false);
    grid_->setColumnHidden(ColCons, true);
    applyDateRule(false);
    refreshHeader(true, true);
}

// The header write (WR3W240) by the current mode.
bool TFACTTMP::writeHeader()
{
    auto bindValue = [this](qv::data::Cursor& c, int pos, int i) {
        const QVariant& v = hv_[i];
        switch (kCols[i].kind) {
        case N: c.SetLong(pos, v.toInt()); break;
        case T: c.SetText(pos, blankIfEmpty(v.toString().left(kCols[i].width))); break;
        case M: c.SetCurrency(pos, v.value<Currency>()); break;
        case D: c.SetDate(pos, v.value<Date>()); break;
        case DT: c.SetDateTime(pos, v.value<Date>()); break;
        }
    };
    if (mode_ == QLatin1String("INS")) {
        QStringList marks;
        for (int i = 0; i < kColCount; ++i)
            marks << QStringLiteral("?");
        auto& c = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("T014012"), QStringLiteral("TFACTTMP"),
            QStringLiteral("INSERT INTO ZEP.FACTTMP (%1) VALUES (%2)").arg(allColumns(), marks.join(QStringLiteral(", "))));
        for (int i = 0; i < kColCount; ++i)
            bindValue(c, i + 1, i);
        const int st = c.Execute();
        c.SetClosable();
        if (st == 1) {
            qv::ShowMessage(QStringLiteral("Ya existe el registro"));
            focusFirstHeaderField();
            return false;
        }
    } else if (mode_ == QLatin1String("UPD")) {
        if (!rowFound_)
            return true;
        QStringList sets;
        for (const QString& n : nonKeyColumns())
            sets << n + QStringLiteral(" = ?");
        auto& c = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("T014013"), QStringLiteral("TFACTTMP"),
            QStringLiteral("UPDATE ZEP.FACTTMP SET %1 WHERE %2").arg(sets.join(QStringLiteral(", ")), kKeyWhere));
        int pos = 1;
        for (int i = 0; i < kColCount; ++i)
            if (!isKey(i))
                bindValue(c, pos++, i);
        bindKey(c, pos);
        c.Execute();
        c.SetClosable();
        rowFound_ = false;
    } else if (mode_ == QLatin1String("DLT")) {
        auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("T014014"),
                                            QStringLiteral("TFACTTMP"),
                                            QStringLiteral("DELETE FROM ZEP.FACTTMP WHERE %1").arg(kKeyWhere));
        bindKey(c, 1);
        c.Execute();
        c.SetClosable();
    }
    return true;
}

// The lines one by one in line order, then the header.
bool TFACTTMP::deleteWholeDraft()
{
    auto& keys = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("T014011"), QStringLiteral("TFACTTMP"),
        QStringLiteral("SELECT consfactmp FROM ZEP.FACTTMP1 WHERE %1 ORDER BY emfctmp, scfctmp, alfctmp, numsertmp, "
                       "numfacttmp, tipctetmp, tipdoctmp, consfactmp")
            .arg(kKeyWhere));
    keys.SetFetchSize(10);
    bindKey(keys, 1);
    QList<short> lines;
    for (int st = keys.FetchFirst(); st == 0; st = keys.FetchNext())
        lines << short(keys.GetLong(1));
    keys.SetClosable();
    for (short cons : lines) {
        auto& lock = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("T01402"), QStringLiteral("TFACTTMP"),
            QStringLiteral("SELECT %1 FROM ZEP.FACTTMP1 WHERE %2 FOR UPDATE OF %3 NOWAIT")
                .arg(QString::fromLatin1(kLineCols), kLineKeyWhere, QString::fromLatin1(kLineData)));
        lock.SetLockRetry(false);
        bindLineKey(lock, cons);
        const int st = lineReadInto(lock, stored_);
        lock.SetClosable();
        if (st == 103) {
            qv::ShowMessage(QStringLiteral("Registroreservado por otro"), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            return false;
        }
        if (st != 0)
            continue;
        lineMode_ = QStringLiteral("DLT");
        lineFormulas(true);
        if (!deleteLine())
            return false;
    }
    prepareDelete();
    mode_ = QStringLiteral("DLT");
    if (!writeHeader())
        return false;
    saveTotals();
    return true;
}

// =============================================================== the lines

void TFACTTMP::bindLineKey(qv::data::Cursor& c, short cons)
{
    bindKey(c, 1);
    c.SetLong(8, cons);
}

int TFACTTMP::lineReadInto(qv::data::Cursor& c, Line& l)
{
    const int st = c.FetchFirst();
    if (st != 0)
        return st;
    l.cons = short(c.GetLong(8));
    l.suc = short(c.GetLong(9));
    l.uop = short(c.GetLong(10));
    l.cveArt = c.GetLong(11);
    l.unidadMed = c.GetText(12);
    l.cantidad = c.GetCurrency(13);
    l.descrip = c.GetText(14);
    l.punit = c.GetCurrency(15);
    l.partida = c.GetLong(16);
    l.ival = c.GetCurrency(17);
    l.tasaIeps = c.GetCurrency(18);
    l.ivaIeps = short(c.GetLong(19));
    l.area = short(c.GetLong(20));
    l.impnvoiva = c.GetCurrency(21);
    l.prodServ = c.GetText(22);
    l.unidad = c.GetText(23);
    return 0;
}

// Reads a line of the draft (MV3W241): 1 the first, 2 the next.
int TFACTTMP::readLine(int op)
{
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("T014017"), QStringLiteral("TFACTTMP"),
        QStringLiteral("SELECT %1 FROM ZEP.FACTTMP1 WHERE %2 AND consfactmp >= ? ORDER BY emfctmp, scfctmp, alfctmp, "
                       "numsertmp, numfacttmp, tipctetmp, tipdoctmp, consfactmp")
            .arg(QString::fromLatin1(kLineCols), kKeyWhere));
    int st;
    if (op == 1) {
        c.SetFetchSize(10);
        bindKey(c, 1);
        c.SetLong(8, 0);
        st = c.FetchFirst();
    } else {
        st = c.FetchNext();
    }
    if (st != 0) {
        c.SetClosable();
        return 101;
    }
    Line l;
    l.cons = short(c.GetLong(8));
    l.suc = short(c.GetLong(9));
    l.uop = short(c.GetLong(10));
    l.cveArt = c.GetLong(11);
    l.unidadMed = c.GetText(12);
    l.cantidad = c.GetCurrency(13);
    l.descrip = c.GetText(14);
    l.punit = c.GetCurrency(15);
    l.partida = c.GetLong(16);
    l.ival = c.GetCurrency(17);
    l.tasaIeps = c.GetCurrency(18);
    l.ivaIeps = short(c.GetLong(19));
    l.area = short(c.GetLong(20));
    l.impnvoiva = c.GetCurrency(21);
    l.prodServ = c.GetText(22);
    l.unidad = c.GetText(23);
    l.amounts = ComputeLine({l.cantidad, l.punit, l.ival, l.tasaIeps, l.ivaIeps == 1}, options());
    wl_ = l;
    return 0;
}

// Loads every line of the draft into the grid (qvSLPg26gs, mode 1).
void TFACTTMP::loadLines()
{
    const bool wasLoading = loading_;
    const bool wasPrompt = promptOrLoad_;
    loading_ = promptOrLoad_ = true;
    const QString keepMode = mode_, keepLines = linesMode_;
    mode_ = linesMode_ = QStringLiteral("DSP");
    rows_.clear();
    grid_->setRowCount(0);
    for (int st = readLine(1); st == 0; st = readLine(2))
        rows_.append(wl_);
    grid_->setRowCount(rows_.size());
    for (int r = 0; r < rows_.size(); ++r) {
        wl_ = rows_[r];
        lineToGridRow(r);
    }
    mode_ = keepMode;
    linesMode_ = keepLines;
    if (mode_ != QLatin1String("DSP") && headerMode_ != QLatin1String("DSP"))
        ensureNewRowLine();
    wl_ = rows_.isEmpty() ? Line{} : rows_.first();
    curRow_ = -1;
    gridNext_ = 1;
    lineChanged_ = false;
    {
        moving_ = true;
        grid_->setCurrentCell(-1, -1);
        moving_ = false;
    }
    loading_ = wasLoading;
    promptOrLoad_ = wasPrompt;
}

bool TFACTTMP::isNewRow(int row) const { return row >= rows_.size(); }

void TFACTTMP::ensureNewRowLine()
{
    if (grid_->rowCount() > rows_.size())
        return;
    const int r = grid_->rowCount();
    const bool keep = cellGuard_;
    cellGuard_ = true;
    grid_->insertRow(r);
    for (int c = 0; c < ColCount; ++c)
        setCell(r, c, QString());
    cellGuard_ = keep;
}

void TFACTTMP::setCell(int row, int column, const QString& text, const QVariant& key)
{
    const bool keep = cellGuard_;
    cellGuard_ = true;
    QTableWidgetItem* it = grid_->item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        bool input = kGrid[column].input;
        if ((column == ColSuc || column == ColUop) && hv_[H_emfctmp].toInt() != 1)
            input = false;
        if (input && column != ColIvaIeps)
            f |= Qt::ItemIsEditable;
        if (column == ColIvaIeps)
            f |= Qt::ItemIsUserCheckable;
        it->setFlags(f);
        if (column != ColProdServ && column != ColDescrip && column != ColUnidad)
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->setItem(row, column, it);
    }
    if (column == ColIvaIeps) {
        it->setCheckState(key.toInt() == 1 ? Qt::Checked : Qt::Unchecked);
    } else {
        it->setText(text);
        it->setData(KeyRole, key);
    }
    cellGuard_ = keep;
}

// Puts the working line into a grid row.
void TFACTTMP::lineToGridRow(int row)
{
    if (row < 0 || row >= grid_->rowCount())
        return;
    const Line& l = wl_;
    auto caption = [](const QVector<QPair<QVariant, QString>>& list, const QVariant& key, bool money) -> QString {
        for (const auto& e : list) {
            const bool same = money ? e.first.value<Currency>() == key.value<Currency>()
                                    : qv::RTrim(e.first.toString()) == qv::RTrim(key.toString());
            if (same)
                return e.second;
        }
        return QString();
    };
    setCell(row, ColCons, fmt(int(l.cons), "##0;-#0"));
    setCell(row, ColSuc, fmt(int(l.suc), kPicBranch));
    setCell(row, ColUop, fmt(int(l.uop), kPicBranch));
    setCell(row, ColArea, fmt(int(l.area), "###0;-##0"));
    setCell(row, ColCantidad, fmt(l.cantidad, kGrid[ColCantidad].picture));
    setCell(row, ColProdServ, caption(prodList_, l.prodServ, false), l.prodServ.isEmpty() ? QVariant() : QVariant(l.prodServ));
    setCell(row, ColDescrip, qv_stdfu_mod::FormatLongText(qv::RTrim(l.descrip), QStringLiteral(">")));
    setCell(row, ColPartida, fmt(l.partida, "#####0;-####0"));
    setCell(row, ColPunit, fmt(l.punit, kGrid[ColPunit].picture));
    setCell(row, ColUnidad, caption(unitList_, l.unidad, false), l.unidad.isEmpty() ? QVariant() : QVariant(l.unidad));
    setCell(row, ColImporte, fmt(l.amounts.amount, kGrid[ColImporte].picture));
    setCell(row, ColIvaIeps, QString(), int(l.ivaIeps));
    setCell(row, ColIva, caption(ivaList_, QVariant::fromValue(l.ival), true), QVariant::fromValue(l.ival));
    setCell(row, ColImpIva, fmt(l.amounts.vat, kGrid[ColImpIva].picture));
    setCell(row, ColIeps, caption(iepsList_, QVariant::fromValue(l.tasaIeps), true), QVariant::fromValue(l.tasaIeps));
    setCell(row, ColImpIeps, fmt(l.amounts.ieps, kGrid[ColImpIeps].picture));
    setCell(row, ColTotalLinea, fmt(l.amounts.lineTotal, kGrid[ColTotalLinea].picture));
    setCell(row, ColCveArt, fmt(l.cveArt, kGrid[ColCveArt].picture));
    setCell(row, ColUnidadMed, l.unidadMed.toUpper());
    setCell(row, ColCantidadEntera, fmt(int(l.amounts.wholeQuantity), kGrid[ColCantidadEntera].picture));
    setCell(row, ColExisteSuc, QString::number(l.existeSuc));
    setCell(row, ColExisteUop, QString::number(l.existeUop));
    setCell(row, ColExisteArea, QString::number(l.existeArea));
    setCell(row, ColImpDescto, fmt(l.amounts.discount, kGrid[ColImpDescto].picture));
    setCell(row, ColImpNvoIva, fmt(l.impnvoiva, kGrid[ColImpNvoIva].picture));
    setCell(row, ColAyoban, QString::number(l.ayoban));
}

// Reads the cells of a row into the working line (the hidden values kept).
void TFACTTMP::gridRowToLine(int row)
{
    if (row < 0 || row >= grid_->rowCount())
        return;
    if (row < rows_.size())
        wl_ = rows_[row];
    auto text = [this, row](int c) {
        auto* it = grid_->item(row, c);
        return it ? it->text() : QString();
    };
    auto key = [this, row](int c) {
        auto* it = grid_->item(row, c);
        return it ? it->data(KeyRole) : QVariant();
    };
    wl_.cons = QV_AXFUN::TextToShort(text(ColCons), 3);
    wl_.suc = QV_AXFUN::TextToShort(text(ColSuc), 2);
    wl_.uop = QV_AXFUN::TextToShort(text(ColUop), 2);
    wl_.area = QV_AXFUN::TextToShort(text(ColArea), 4);
    QString t = text(ColCantidad);
    wl_.cantidad = QV_AXFUN::TextToCurrency(t, 13, 3);
    wl_.prodServ = key(ColProdServ).toString();
    wl_.descrip = text(ColDescrip);
    wl_.partida = QV_AXFUN::TextToLong(text(ColPartida), 8);
    t = text(ColPunit);
    wl_.punit = QV_AXFUN::TextToCurrency(t, 14, 3);
    wl_.unidad = key(ColUnidad).toString();
    if (auto* it = grid_->item(row, ColIvaIeps))
        wl_.ivaIeps = it->checkState() == Qt::Checked ? 1 : 0;
    wl_.ival = key(ColIva).value<Currency>();
    wl_.tasaIeps = key(ColIeps).value<Currency>();
}

void TFACTTMP::blankLine()
{
    wl_ = Line{};
}

// The line's amounts and the document totals by the line mode.
void TFACTTMP::computeCurrentLine()
{
    wl_.amounts = ComputeLine({wl_.cantidad, wl_.punit, wl_.ival, wl_.tasaIeps, wl_.ivaIeps == 1}, options());
    totals_ = savedTotals_;
    if (lineMode_ == QLatin1String("INS")) {
        totals_.Add(wl_.amounts);
    } else if (lineMode_ == QLatin1String("UPD")) {
        totals_.Remove(oldAmounts_);
        totals_.Add(wl_.amounts);
    } else if (lineMode_ == QLatin1String("DLT")) {
        totals_.Remove(oldAmounts_);
    }
    formWords();
}

// LineFormulas: the line from the stored row (when asked) and the totals.
void TFACTTMP::lineFormulas(bool copyStored)
{
    if (copyStored) {
        const Line keep = wl_;
        wl_ = stored_;
        wl_.existeSuc = keep.existeSuc;
        wl_.existeUop = keep.existeUop;
        wl_.existeArea = keep.existeArea;
        wl_.ayoban = keep.ayoban;
    }
    if (lineMode_ == QLatin1String("INS")) {
        counter_ = savedCounter_ + 1;
        wl_.cons = short(counter_);
    }
    if ((lineMode_ == QLatin1String("INS") && wl_.uop == 0) || hv_[H_emfctmp].toInt() != 1) {
        wl_.uop = short(hv_[H_scfctmp].toInt());
        wl_.suc = short(hv_[H_emfctmp].toInt());
    }
    if (wl_.cveArt == 0)
        wl_.cveArt = 9999999;
    if (wl_.unidadMed.isEmpty())
        wl_.unidadMed = QStringLiteral("ZZ");
    wl_.amounts = ComputeLine({wl_.cantidad, wl_.punit, wl_.ival, wl_.tasaIeps, wl_.ivaIeps == 1}, options());
    oldAmounts_ = wl_.amounts;
    totals_ = savedTotals_;
    if (lineMode_ == QLatin1String("INS"))
        totals_.Add(wl_.amounts);
    else if (lineMode_ == QLatin1String("DLT"))
        totals_.Remove(oldAmounts_);
    formWords();
}

void TFACTTMP::saveTotals()
{
    savedTotals_ = totals_;
    savedCounter_ = counter_;
    savedWords_ = words_;
}

void TFACTTMP::restoreTotals()
{
    totals_ = savedTotals_;
    counter_ = savedCounter_;
    words_ = savedWords_;
}

// After a line was processed or the lines were (re)loaded (SA3W241).
void TFACTTMP::linesSetUp()
{
    gridNext_ = 1;
    if (mode_ == QLatin1String("DSP"))
        return;
    edtSubtotal_->setEnabled(false);
    edtIVA_->setEnabled(false);
    edtRet_->setEnabled(false);
    edtLetra_->setText(qv::RTrim(words_).toUpper());
}

// The row mode of the current row (qvSIMd26gs).
void TFACTTMP::rowModeStep()
{
    if (mode_ == QLatin1String("DSP") || level_ != 2)
        return;
    const int row = grid_->currentRow();
    curRow_ = row;
    if (row < 0)
        return;
    if (!isNewRow(row)) {
        linesMode_ = mode_ = lineMode_ = QStringLiteral("UPD");
        btnDelete_->setEnabled(true);
        gridRowToLine(row);
    } else {
        const bool wasIns = lineMode_ == QLatin1String("INS");
        linesMode_ = mode_ = lineMode_ = QStringLiteral("INS");
        btnDelete_->setEnabled(false);
        if (!wasIns)
            blankLine();
    }
    gridNext_ = 1;
    setStatusText(QV_AXFUN::ModeCaption(2, mode_));
    if (auto* frame = qv::MainForm::Instance())
        frame->SetPanel(1, statusText());
}

void TFACTTMP::moveGridCell(int row, int column)
{
    const bool keep = moving_;
    moving_ = true;
    grid_->setCurrentCell(row, column);
    moving_ = keep;
    curRow_ = row;
}

void TFACTTMP::onCurrentCellChanged(int row, int column, int previousRow, int previousColumn)
{
    if (moving_ || loading_ || closing_ || level_ != 2 || mode_ == QLatin1String("DSP"))
        return;
    if (previousRow >= 0 && row != previousRow) {
        curRow_ = previousRow;
        if (lineChanged_) {
            if (row > previousRow) {
                // Forwards: the row is checked and written first.
                if (!saveRow(previousRow))
                    return;
                if (row >= grid_->rowCount())
                    row = grid_->rowCount() - 1;
                moveGridCell(row, column);
            } else {
                abandonRow(previousRow);
            }
        }
        curRow_ = row;
        rowModeStep();
        return;
    }
    curRow_ = row;
    if (row >= 0 && row == previousRow && column > previousColumn && lineChanged_) {
        // A forward move runs the rules of the cells passed over.
        int upTo = 0;
        for (int n = 1; n <= kLastRule; ++n)
            if (kRuleColumn[n] < column)
                upTo = n;
        validateLine(upTo);
    }
}

// Runs the line rules from the next one up to `upTo`.
bool TFACTTMP::validateLine(int upTo)
{
    if (validating_)
        return false;
    validating_ = true;
    bool ok = true;
    for (int n = gridNext_; n <= upTo && n <= kLastRule; ++n) {
        bool passed = false;
        if (!qv::screens::Trapped([&] { passed = validateLineField(n); }))
            passed = false;
        if (!passed) {
            ok = false;
            break;
        }
        gridNext_ = n + 1;
    }
    validating_ = false;
    // The computed cells show what the rules have just set.
    const bool keep = cellGuard_;
    cellGuard_ = true;
    if (curRow_ >= 0 && curRow_ < grid_->rowCount()) {
        setCell(curRow_, ColCons, fmt(int(wl_.cons), "##0;-#0"));
        setCell(curRow_, ColImporte, fmt(wl_.amounts.amount, kGrid[ColImporte].picture));
        setCell(curRow_, ColImpIva, fmt(wl_.amounts.vat, kGrid[ColImpIva].picture));
        setCell(curRow_, ColImpIeps, fmt(wl_.amounts.ieps, kGrid[ColImpIeps].picture));
        setCell(curRow_, ColTotalLinea, fmt(wl_.amounts.lineTotal, kGrid[ColTotalLinea].picture));
        setCell(curRow_, ColCveArt, fmt(wl_.cveArt, kGrid[ColCveArt].picture));
        setCell(curRow_, ColUnidadMed, wl_.unidadMed.toUpper());
        setCell(curRow_, ColCantidadEntera, fmt(int(wl_.amounts.wholeQuantity), kGrid[ColCantidadEntera].picture));
        setCell(curRow_, ColExisteSuc, QString::number(wl_.existeSuc));
        setCell(curRow_, ColExisteUop, QString::number(wl_.existeUop));
        setCell(curRow_, ColExisteArea, QString::number(wl_.existeArea));
        setCell(curRow_, ColImpDescto, fmt(wl_.amounts.discount, kGrid[ColImpDescto].picture));
        setCell(curRow_, ColAyoban, QString::number(wl_.ayoban));
    }
    cellGuard_ = keep;
    lastLineResult_ = ok;
    return ok;
}

bool TFACTTMP::lineFail(int n, const QString& message)
{
    qv::ShowMessage(message, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    grid_->setFocus();
    if (curRow_ >= 0)
        moveGridCell(curRow_, kRuleColumn[n]);
    return false;
}

bool TFACTTMP::validateLineField(int n)
{
    const int row = curRow_;
    auto text = [this, row](int c) {
        auto* it = grid_->item(row, c);
        return it ? it->text() : QString();
    };
    auto key = [this, row](int c) {
        auto* it = grid_->item(row, c);
        return it ? it->data(KeyRole) : QVariant();
    };
    const short branch = short(hv_[H_emfctmp].toInt());
    switch (n) {
    case 1: {
        wl_.cons = QV_AXFUN::TextToShort(text(ColCons), 3);
        wl_.existeSuc = wl_.existeUop = wl_.existeArea = wl_.ayoban = 0;
        auto& c = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("T01403"), QStringLiteral("TFACTTMP"),
            QStringLiteral("SELECT %1 FROM ZEP.FACTTMP1 WHERE %2").arg(QString::fromLatin1(kLineCols), kLineKeyWhere));
        bindLineKey(c, wl_.cons);
        Line found;
        const int st = lineReadInto(c, found);
        c.SetClosable();
        if (st != 0 && (level_ == 2 || lineMode_ == QLatin1String("INS"))) {
            stored_ = asRead_ = Line{};
            linesMode_ = lineMode_ = QStringLiteral("INS");
            const short cons = wl_.cons;
            wl_ = Line{};
            wl_.cons = cons;
            oldAmounts_ = LineAmounts{};
            // Only what the user typed so far on the new row counts.
            if (row >= 0) {
                const Line keepTyped = wl_;
                gridRowToLine(row);
                wl_.cons = keepTyped.cons;
            }
            totals_ = savedTotals_;
            showTotals();
        } else if (st == 0) {
            stored_ = asRead_ = found;
            lineFormulas(true);
            gridRowToLine(row);
            if (lineMode_ == QLatin1String("INS"))
                return lineFail(1, QStringLiteral("Ya existe el registro"));
        }
        btnDelete_->setEnabled(level_ == 2 && lineMode_ == QLatin1String("UPD"));
        if (lineMode_ == QLatin1String("INS")) {
            // A draft holds as many lines as its line counter can number.
            if (savedCounter_ + 1 > kMaxLines)
                return lineFail(1, QStringLiteral("El documento ya tiene %1 líneas, el máximo que admite; "
                                                  "no se pueden agregar más.")
                                       .arg(kMaxLines));
            counter_ = savedCounter_ + 1;
            wl_.cons = short(counter_);
        }
        if ((lineMode_ == QLatin1String("INS") && wl_.uop == 0) || branch != 1)
            wl_.uop = short(hv_[H_scfctmp].toInt());
        if ((lineMode_ == QLatin1String("INS") && wl_.suc == 0) || branch != 1)
            wl_.suc = branch;
        if (wl_.cveArt == 0)
            wl_.cveArt = 9999999;
        if (wl_.unidadMed.isEmpty())
            wl_.unidadMed = QStringLiteral("ZZ");
        setCell(row, ColCons, fmt(int(wl_.cons), "##0;-#0"));
        setCell(row, ColSuc, fmt(int(wl_.suc), kPicBranch));
        setCell(row, ColUop, fmt(int(wl_.uop), kPicBranch));
        return true;
    }
    case 2:
        wl_.suc = QV_AXFUN::TextToShort(text(ColSuc), 2);
        if (branch == 1) {
            short found = 0;
            PBUSCASUCURSAL_MOD::Execute(wl_.suc, found);
            wl_.existeSuc = found;
            if (found == 0)
                return lineFail(2, QStringLiteral("El Numero de Sucursal No Existe ... Verifique !"));
        }
        return true;
    case 3:
        wl_.uop = QV_AXFUN::TextToShort(text(ColUop), 2);
        if (branch == 1) {
            short found = 0;
            PBUSCAUOP_MOD::Execute(wl_.suc, wl_.uop, found);
            wl_.existeUop = found;
            if (found == 0)
                return lineFail(3, QStringLiteral("La Unidad Operqativa No Corresponde a la Sucursal ... Verifique !"));
        }
        return true;
    case 4:
        wl_.area = QV_AXFUN::TextToShort(text(ColArea), 4);
        return true;
    case 5: {
        QString t = text(ColCantidad);
        wl_.cantidad = QV_AXFUN::TextToCurrency(t, 13, 3);
        wl_.amounts.wholeQuantity = ComputeLine({wl_.cantidad, Currency(), Currency(), Currency(), false}, options())
                                        .wholeQuantity;
        setCell(row, ColCantidad, fmt(wl_.cantidad, kGrid[ColCantidad].picture));
        if (wl_.cantidad < Currency::fromText(u"0.001"))
            return lineFail(5, QStringLiteral("Error !!  La Cantidad no puede ser Cero o Negativa"));
        wl_.existeArea = drafts::AreaExists(wl_.suc, wl_.uop, wl_.area);
        if (wl_.existeArea == 0)
            return lineFail(5, QStringLiteral("El Area Responsable es un dato Obligatorio !"));
        return true;
    }
    case 6:
        wl_.prodServ = qv::RTrim(key(ColProdServ).toString());
        if (!keyOrPrompt(wl_.prodServ, QStringLiteral("WMUESTRACVEPROD"), row))
            return lineFail(6, QStringLiteral("La Clave de Producto es un Dato Obligatorio"));
        return true;
    case 7:
        wl_.descrip = qv::RTrim(text(ColDescrip));
        if (branch == 7 && hv_[H_nclientetmp].toInt() == 19) {
            if (wl_.descrip.trimmed().isEmpty()) {
                const QString chosen = promptFor(QStringLiteral("WMUESTRAMENUDIF"));
                wl_.descrip = chosen;
                setCell(row, ColDescrip, qv_stdfu_mod::FormatLongText(chosen, QStringLiteral(">")));
            }
            if (wl_.descrip.trimmed().isEmpty())
                return lineFail(7, QStringLiteral("No es una Descripcion Correcta y es un Dato Obligatorio"));
        }
        return true;
    case 8: {
        wl_.partida = QV_AXFUN::TextToLong(text(ColPartida), 8);
        // The budget item is checked with the line's amount.
        QString t = text(ColPunit);
        const Currency price = QV_AXFUN::TextToCurrency(t, 14, 3);
        const Currency amount =
            ComputeLine({wl_.cantidad, price, Currency(), Currency(), false}, options()).amount;
        short found = 0;
        PBUSCAPARTIDA_MOD::Execute(short(docYear_), short(hv_[H_tipdoctmp].toInt()), wl_.partida, amount, found);
        wl_.ayoban = found;
        if (found == 0)
            return lineFail(8, QStringLiteral("La Partida no Existe!"));
        return true;
    }
    case 9: {
        QString t = text(ColPunit);
        wl_.punit = QV_AXFUN::TextToCurrency(t, 14, 3);
        setCell(row, ColPunit, fmt(wl_.punit, kGrid[ColPunit].picture));
        computeCurrentLine();
        showTotals();
        if (wl_.punit < Currency::fromText(u"0.001"))
            return lineFail(9, QStringLiteral("Error !!  El Importe no puede ser Cero o Negativo"));
        return true;
    }
    case 10:
        wl_.unidad = qv::RTrim(key(ColUnidad).toString());
        if (!keyOrPrompt(wl_.unidad, QStringLiteral("WMUESTRACVEUNIDAD"), row))
            return lineFail(10, QStringLiteral("La Unidad de Medida es un Dato Obligatorio"));
        return true;
    case 11:
        if (auto* it = grid_->item(row, ColIvaIeps))
            wl_.ivaIeps = it->checkState() == Qt::Checked ? 1 : 0;
        return true;
    case 12:
        wl_.ival = key(ColIva).value<Currency>();
        return true;
    case 13: {
        wl_.tasaIeps = key(ColIeps).value<Currency>();
        computeCurrentLine();
        showTotals();
        edtLetra_->setText(words_.toUpper());
        for (const auto& e : iepsList_)
            if (e.first.value<Currency>() == wl_.tasaIeps)
                return true;
        return lineFail(13, QStringLiteral("Campo Porcentaje Impuesto Especial Prod. y Serv. fuera de rango"));
    }
    default: return true;
    }
}

// The current row checked and written (the grid committing it).
bool TFACTTMP::saveRow(int row)
{
    if (row < 0 || row >= grid_->rowCount())
        return true;
    if (!lineChanged_)
        return true;
    curRow_ = row;
    // The budget item is checked again with the line's final amount.
    if (gridNext_ > 8)
        gridNext_ = 8;
    if (!validateLine(kLastRule))
        return false;
    if (!processLine(lineMode_))
        return false;
    if (isNewRow(row)) {
        rows_.append(wl_);
        ensureNewRowLine();
    } else {
        rows_[row] = wl_;
    }
    lineToGridRow(row);
    lineChanged_ = false;
    gridNext_ = 1;
    return true;
}

// A row left backwards or upwards: its edit is dropped.
void TFACTTMP::abandonRow(int row)
{
    restoreTotals();
    showHeader();
    gridNext_ = 1;
    lineChanged_ = false;
    if (row < rows_.size()) {
        wl_ = rows_[row];
        lineToGridRow(row);
    } else if (row >= 0 && row < grid_->rowCount()) {
        for (int c = 0; c < ColCount; ++c)
            setCell(row, c, QString());
        blankLine();
    }
}

// The lines process (PR3W241).
bool TFACTTMP::processLine(const QString& mode)
{
    lineMode_ = mode;
    setStatusText(QV_AXFUN::ModeCaption(2, mode));
    if (mode == QLatin1String("DLT")) {
        auto& c = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("T01403"), QStringLiteral("TFACTTMP"),
            QStringLiteral("SELECT %1 FROM ZEP.FACTTMP1 WHERE %2").arg(QString::fromLatin1(kLineCols), kLineKeyWhere));
        bindLineKey(c, wl_.cons);
        Line found;
        const int st = lineReadInto(c, found);
        c.SetClosable();
        if (st == 0)
            stored_ = asRead_ = found;
        lineFormulas(true);
        showTotals();
        if (!qv::AskYesNo(QStringLiteral("Realmente desea eliminar estos datos?"))) {
            restoreTotals();
            showHeader();
            gridNext_ = 1;
            return false;
        }
    }
    bool refused = false;
    if (totals_.total <= Currency()) {
        qv::ShowMessage(QStringLiteral("Este Documento no puede tener un importe cero ni negativo!!!"),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        restoreTotals();
        showHeader();
        return false;
    }
    if (mode == QLatin1String("UPD") || mode == QLatin1String("DLT")) {
        auto& lock = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("T01402"), QStringLiteral("TFACTTMP"),
            QStringLiteral("SELECT %1 FROM ZEP.FACTTMP1 WHERE %2 FOR UPDATE OF %3 NOWAIT")
                .arg(QString::fromLatin1(kLineCols), kLineKeyWhere, QString::fromLatin1(kLineData)));
        lock.SetLockRetry(false);
        bindLineKey(lock, wl_.cons);
        Line locked;
        const int st = lineReadInto(lock, locked);
        lock.SetClosable();
        if (st == 103) {
            qv::ShowMessage(QStringLiteral("Registroreservado por otro"), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            restoreTotals();
            showHeader();
            return false;
        }
        rowLocked_ = st != 101;
        const Line& a = asRead_;
        const bool differs = st == 101 || locked.suc != a.suc || locked.uop != a.uop || locked.cveArt != a.cveArt ||
                             qv::RTrim(locked.unidadMed) != qv::RTrim(a.unidadMed) || locked.cantidad != a.cantidad ||
                             qv::RTrim(locked.descrip) != qv::RTrim(a.descrip) || locked.punit != a.punit ||
                             locked.partida != a.partida || locked.ival != a.ival || locked.tasaIeps != a.tasaIeps ||
                             locked.ivaIeps != a.ivaIeps || locked.area != a.area || locked.impnvoiva != a.impnvoiva ||
                             qv::RTrim(locked.prodServ) != qv::RTrim(a.prodServ) ||
                             qv::RTrim(locked.unidad) != qv::RTrim(a.unidad);
        if (differs) {
            refused = true;
            gridNext_ = 1;
            qv::ShowMessage(QStringLiteral("FACTTMP1 fue modificada."), qv::MsgButtons::Ok, qv::MsgIcon::Information);
        }
    }
    if (!refused) {
        if (mode == QLatin1String("DLT"))
            refused = !deleteLine();
        else
            refused = !writeLine();
    }
    if (refused) {
        restoreTotals();
        showHeader();
        return false;
    }
    saveTotals();
    oldAmounts_ = wl_.amounts;
    asRead_ = wl_;
    linesSetUp();
    showHeader();
    if (auto* frame = qv::MainForm::Instance())
        frame->SetPanel(2, QStringLiteral("Done"));
    lineChanged_ = false;
    return true;
}

// The line write (WR3W241) by the line mode.
bool TFACTTMP::writeLine()
{
    auto bindData = [](qv::data::Cursor& c, int p, const Line& l) {
        c.SetLong(p++, l.suc);
        c.SetLong(p++, l.uop);
        c.SetLong(p++, l.cveArt);
        c.SetText(p++, blankIfEmpty(l.unidadMed.left(15)));
        c.SetCurrency(p++, l.cantidad);
        c.SetText(p++, blankIfEmpty(l.descrip.left(250)));
        c.SetCurrency(p++, l.punit);
        c.SetLong(p++, l.partida);
        c.SetCurrency(p++, l.ival);
        c.SetCurrency(p++, l.tasaIeps);
        c.SetLong(p++, l.ivaIeps);
        c.SetLong(p++, l.area);
        c.SetCurrency(p++, l.impnvoiva);
        c.SetText(p++, blankIfEmpty(l.prodServ));
        c.SetText(p++, blankIfEmpty(l.unidad));
        return p;
    };
    if (lineMode_ == QLatin1String("INS")) {
        auto& c = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("T014018"), QStringLiteral("TFACTTMP"),
            QStringLiteral("INSERT INTO ZEP.FACTTMP1 (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?)")
                .arg(QString::fromLatin1(kLineCols)));
        bindLineKey(c, wl_.cons);
        bindData(c, 9, wl_);
        const int st = c.Execute();
        c.SetClosable();
        if (st == 1) {
            qv::ShowMessage(QStringLiteral("Ya existe el registro"));
            return false;
        }
    } else if (lineMode_ == QLatin1String("UPD")) {
        if (!rowLocked_)
            return true;
        QStringList sets;
        for (const QString& n : QString::fromLatin1(kLineData).split(QStringLiteral(", ")))
            sets << n + QStringLiteral(" = ?");
        auto& c = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("T014019"), QStringLiteral("TFACTTMP"),
            QStringLiteral("UPDATE ZEP.FACTTMP1 SET %1 WHERE %2").arg(sets.join(QStringLiteral(", ")), kLineKeyWhere));
        const int p = bindData(c, 1, wl_);
        bindKey(c, p);
        c.SetLong(p + 7, wl_.cons);
        c.Execute();
        c.SetClosable();
        rowLocked_ = false;
    } else if (lineMode_ == QLatin1String("DLT")) {
        auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("T014020"),
                                            QStringLiteral("TFACTTMP"),
                                            QStringLiteral("DELETE FROM ZEP.FACTTMP1 WHERE %1").arg(kLineKeyWhere));
        bindLineKey(c, wl_.cons);
        c.Execute();
        c.SetClosable();
    }
    return true;
}

bool TFACTTMP::deleteLine()
{
    lineMode_ = QStringLiteral("DLT");
    if (!writeLine())
        return false;
    saveTotals();
    return true;
}

// ================================================================ commands

void TFACTTMP::Qv_Enter_exec()
{
    if (level_ == 2) {
        const int row = grid_->currentRow() >= 0 ? grid_->currentRow() : curRow_;
        saveRow(row);
    } else if (level_ == 1 && grid_->isEnabled()) {
        gridFocusSeen_ = false;
        grid_->setFocus();
        if (!gridFocusSeen_ && level_ != 2 && running_ && !gridEntering_) {
            // Focus events do not reach a hidden window: enter the lines directly.
            gridEntering_ = true;
            if (changeLevel(2)) {
                moveGridCell(grid_->rowCount() - 1, ColArea);
                rowModeStep();
            }
            gridEntering_ = false;
        }
    }
}

void TFACTTMP::QVMoveMnu(int n)
{
    HandlerScope scope(this);
    if (n == 7)
        qv::screens::Trapped([&] { Qv_Enter_exec(); });
}

bool TFACTTMP::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id)
{
    HandlerScope scope(this);
    if (id == QLatin1String("impprev"))
        qv::screens::Trapped([&] { PrintPreview(); });
    else
        BQVM_MOD::StandardCommand(qv::MainForm::Instance(), menuBar, id);
    if (closing_)
        RequestClose();
    return true;
}

void TFACTTMP::PrintPreview()
{
    acceptField(focused_);
    // The preview reads the draft as stored: changes not yet written are not in it.
    drafts::PreviewPrint(short(hv_[H_emfctmp].toInt()), short(hv_[H_scfctmp].toInt()), short(hv_[H_alfctmp].toInt()),
                         hv_[H_numsertmp].toString(), hv_[H_numfacttmp].toString(), short(hv_[H_tipctetmp].toInt()),
                         short(hv_[H_tipdoctmp].toInt()));
    showHeader();
    showTotals();
}

void TFACTTMP::PressDelete()
{
    if (level_ == 2) {
        const int row = grid_->currentRow() >= 0 ? grid_->currentRow() : curRow_;
        if (row < 0 || isNewRow(row))
            return;
        curRow_ = row;
        wl_ = rows_[row];
        lineChanged_ = false;
        const QString keep = mode_;
        if (processLine(QStringLiteral("DLT"))) {
            rows_.remove(row);
            const bool k = moving_;
            moving_ = true;
            grid_->removeRow(row);
            moving_ = k;
            curRow_ = grid_->currentRow();
            gridNext_ = 1;
        }
        mode_ = keep;
        rowModeStep();
    } else if (level_ == 1) {
        processHeader(QStringLiteral("DLT"));
    }
}

void TFACTTMP::GoToCell(int row, int column)
{
    HandlerScope scope(this);
    if (level_ != 2) {
        grid_->setFocus();
        if (level_ != 2)
            Qv_Enter_exec();
        if (level_ != 2)
            return;
    }
    grid_->setCurrentCell(row, column);
}

QString TFACTTMP::promptFor(const QString& prompt)
{
    promptOrLoad_ = true;
    const QString chosen = qv::RTrim(drafts::Prompt(prompt));
    promptOrLoad_ = false;
    return chosen;
}

bool TFACTTMP::keyOrPrompt(QString& key, const QString& prompt, int row)
{
    if (key.trimmed().isEmpty()) {
        const QString chosen = promptFor(prompt);
        if (!chosen.trimmed().isEmpty()) {
            key = chosen;
            lineToGridRow(row);
        }
    }
    return !key.trimmed().isEmpty();
}

void TFACTTMP::startNewLineAt(int row, int column)
{
    if (!isNewRow(row) || lineChanged_)
        return;
    // The first key of a new line: the rules of the fields before the
    // cell run on the blank line.
    blankLine();
    int upTo = 0;
    for (int n = 1; n <= kLastRule; ++n)
        if (kRuleColumn[n] < column)
            upTo = n;
    gridNext_ = 1;
    validateLine(upTo);
    lineChanged_ = true;
}

void TFACTTMP::TypeInCell(int column, const QString& text)
{
    HandlerScope scope(this);
    const int row = grid_->currentRow();
    if (row < 0 || level_ != 2)
        return;
    startNewLineAt(row, column);
    auto* it = grid_->item(row, column);
    if (!it || !(it->flags() & Qt::ItemIsEditable))
        return;
    it->setText(column == ColDescrip ? text.toUpper() : text);
}

void TFACTTMP::ChooseInCell(int column, const QVariant& key)
{
    HandlerScope scope(this);
    const int row = grid_->currentRow();
    if (row < 0 || level_ != 2)
        return;
    startNewLineAt(row, column);
    auto* it = grid_->item(row, column);
    if (!it)
        return;
    if (column == ColIvaIeps) {
        it->setCheckState(key.toInt() == 1 ? Qt::Checked : Qt::Unchecked);
        return;
    }
    const QVector<QPair<QVariant, QString>>* list = column == ColProdServ ? &prodList_
                                                    : column == ColUnidad ? &unitList_
                                                    : column == ColIva    ? &ivaList_
                                                                          : &iepsList_;
    for (const auto& e : *list) {
        const bool money = column == ColIva || column == ColIeps;
        const bool same = money ? e.first.value<Currency>() == key.value<Currency>()
                                : qv::RTrim(e.first.toString()) == qv::RTrim(key.toString());
        if (same) {
            it->setData(KeyRole, e.first);
            it->setText(e.second);
            return;
        }
    }
}

// =================================================================== closing

void TFACTTMP::closeEvent(QCloseEvent* e)
{
    qv::MainForm* frame = qv::MainForm::Instance();
    const bool frameClosing = frame && frame->isClosingFrame();
    if (running_ && (!promptOrLoad_ || frameClosing) && level_ != 0) {
        bool left = false;
        qv::screens::Trapped([&] { left = changeLevel(0); });
        if (!left && !frameClosing) {
            e->ignore();
            return;
        }
        closing_ = true;
    } else if (running_ && promptOrLoad_ && !frameClosing) {
        e->ignore();
        return;
    }
    QVScreen::closeEvent(e);
}

void TFACTTMP::QVRelease()
{
    running_ = false;
    frA1700tipdo = short(hv_[H_tipdoctmp].toInt());
    frA1699tipct = short(hv_[H_tipctetmp].toInt());
    frA1710nclie = hv_[H_ncliente2tmp].toInt();
    frA1694emfct = short(hv_[H_emfctmp].toInt());
    frA1695scfct = short(hv_[H_scfctmp].toInt());
    frA1696alfct = short(hv_[H_alfctmp].toInt());
    frQv_mode = mode_;
    frA1717conse = hv_[H_consecfactmp].toInt();
    frA1697numse = hv_[H_numsertmp].toString();
    frA2758numse = hv_[H_numsertmpx].toString();
    frA2759numfa = hv_[H_numfacttmpx].toString();
    frA3121Folio = hv_[H_FolioFiscalOrigenTmp].toString();
    frA3363TipoR = hv_[H_TipoRelacionTMP].toString();
    for (const char* name : {"T01403", "T01402", "T014017", "T01405", "T01404", "T01406", "T01407", "T01408"})
        if (auto* c = qv::data::Cursor::Find(qvmdlcon_MOD::ConnDefault, QString::fromLatin1(name)))
            c->SetClosable();
    rows_.clear();
    grid_->setRowCount(0);
}

} // namespace revenue
