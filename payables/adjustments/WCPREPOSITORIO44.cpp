/*
 * Builds the CFDI lists opened from an adjustment line and holds the base class they share.
 * QVObjDsp makes a list on the stack and Show keeps the line in adjustment_; from there showHeader
 * fills the band, bindParameters sets the query's values and assignUuid records the choice. The
 * flag own_ separates the two variants: one takes its RFC from OrganisationRfc, the other from a
 * filter that the supplier lookup fills.
 */
#include "payables/adjustments/WCPREPOSITORIO44.h"
#include "payables/adjustments/WCPREPOSITORIO22.h"

#include "payables/adjustments/PCPASIGNACFDI22_MOD.h"
#include "payables/contra_recibo_elaboration/PBUSCA1_MOD.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/screens/FormBuilder.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include "runtime/data/IgnoreStatus.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace payables {

namespace {

// A read-only whole number for the band. The caption is read as UTF-8 because of the "ñ" in
// "Año:", which Latin-1 would show as two wrong characters.
FormFieldDecl shown(const char* name, const char* caption, int digits, const char* picture, bool newRow = false)
{
    return FormFieldDecl{.name = QString::fromLatin1(name), .caption = QString::fromUtf8(caption),
                         .kind = FormFieldKind::Whole, .digits = digits, .picture = QString::fromLatin1(picture),
                         .readOnly = true, .newRow = newRow};
}

} // namespace

// "Datos de AJUSTE:": the line the list works for; the supplier class beside
// it is typed and read by nothing.
QList<FormFieldDecl> AdjustmentBand(bool ownCfdi)
{
    QList<FormFieldDecl> out{
        shown("edtQVVAjuanio", "Año:", 4, "###0;-##0", true),
        shown("edtQVVAjufolio", "Ajuste:", 6, "#####0;-####0"),
        shown("edtQVVAjunumasg", "No.:", 2, "#0;-0"),
        shown("edtQVVAjunum", "Documento:", 6, "#####0;-####0"),
    };
    // showHeader writes these two fields under own_, so a list must be built with the same value
    // for its band and its constructor.
    if (ownCfdi) {
        out << shown("edtQVVEmprempr", "", 2, "##;-#") << shown("edtQVVEmprsuc", "", 1, "#");
    }
    out << FormFieldDecl{.name = u"edtQVVProvcls"_s, .kind = FormFieldKind::Whole, .digits = 2,
                         .picture = u"#0;-0"_s, .calculator = true, .newRow = false};
    return out;
}

AdjustmentCfdiList::AdjustmentCfdiList(const ListDecl& list, const FormDecl& header, bool ownCfdi)
    : CfdiRepositoryList(list, header, Variant::Adjustment), own_(ownCfdi)
{
}

int AdjustmentCfdiList::Show(const AdjustmentCfdiLine& line)
{
    CfdiListLine unused;
    qv::Currency net;
    short type = line.cfdiType;
    // Must be set before the base class shows the list, since the overrides below read the line
    // from here.
    adjustment_ = line;
    return CfdiRepositoryList::Show(unused, net, type);
}

void AdjustmentCfdiList::showHeader()
{
    DeclaredForm* f = Values();
    f->SetWhole(u"edtQVVAjuanio"_s, adjustment_.ajuanio);
    f->SetWhole(u"edtQVVAjufolio"_s, adjustment_.ajufolio);
    f->SetWhole(u"edtQVVAjunumasg"_s, adjustment_.ajunumasg);
    f->SetWhole(u"edtQVVAjunum"_s, adjustment_.ajunum);
    if (own_) {
        // The field names do not tell what they show: the first takes the line's branch and the
        // second its unit.
        f->SetWhole(u"edtQVVEmprempr"_s, adjustment_.SucCve);
        f->SetWhole(u"edtQVVEmprsuc"_s, adjustment_.UopCve);
    }
    f->ShowAll();
}

// The five values follow the order of the question marks in AdjustmentCfdiListDecl: type, branch,
// unit, RFC, folio. The folio is filter 0 in the organisation's list, where it stands alone, and
// filter 2 in the supplier's, after number and RFC.
void AdjustmentCfdiList::bindParameters(qv::data::Cursor& c)
{
    // A supplier number typed since the last lookup gives its RFC first.
    if (!own_ && FilterValue(0).toInt() != looked_)
        lookUpSupplier();
    // A blank folio goes as NULL and lists nothing.
    const int folio = own_ ? 0 : 2;
    c.SetShort(1, adjustment_.cfdiType);
    c.SetShort(2, adjustment_.SucCve);
    c.SetLong(3, adjustment_.UopCve);
    // The query trims the column but does not change its case, so the typed RFC is trimmed and put
    // in capitals here to match.
    c.SetText(4, own_ ? OrganisationRfc() : qv::Trim(FilterValue(1).toString()).toUpper());
    c.SetText(5, qv::Trim(FilterValue(folio).toString()));
}

// Uses the line as it was when the list opened, with its workOpen, which decides whether the UUID
// waits for the screen's commit or is committed at once.
void AdjustmentCfdiList::assignUuid(const QString& uuid)
{
    qv::data::IgnoreStatus(PCPASIGNACFDI22_MOD::Execute(adjustment_.ajuanio, adjustment_.ajufolio, adjustment_.ajunumasg,
                                                        adjustment_.ajunum, uuid, adjustment_.cfdiType,
                                                        adjustment_.workOpen),
                           "the assignment tells the clerk what it did not write");
}

// Leaving the supplier number brings its RFC into view straight away; bindParameters covers a
// search started without leaving the field.
void AdjustmentCfdiList::filterLeft(QLineEdit* edit)
{
    CfdiRepositoryList::filterLeft(edit);
    if (!own_ && edit == Filter(u"edtQVVProvnum"_s))
        lookUpSupplier();
}

void AdjustmentCfdiList::lookUpSupplier()
{
    readFilter(0);
    short kind = 3, branch = 0, unit = 0, cls = 1;
    std::int32_t number = FilterValue(0).toInt();
    // Noted whatever the lookup finds, so that bindParameters does not repeat it for the same
    // number.
    looked_ = number;
    QString bn, un, name, status, third, rfc;
    qv::Currency acc;
    qv::Date due;
    PBUSCA1_MOD::Execute(kind, branch, unit, bn, un, cls, number, name, status, third, acc, due, rfc);
    if (QLineEdit* e = Filter(u"edtQVVProvrfc"_s)) {
        // Replaces an RFC typed by hand. The text alone is only on the screen; readFilter(1) then
        // takes it in as the value the query is given.
        e->setText(qv::Trim(rfc).toUpper());
        readFilter(1);
    }
}

// ---------------------------------------------------------------- supplier

ListDecl AdjustmentCfdiListDecl(const QString& object, const QString& caption, const QString& cursor,
                                const QList<FilterDecl>& filters, const QString& helpTopic)
{
    // A blank folio is bound as NULL: the list is empty until one is given.
    return ListDecl{
        .object = object,
        .caption = caption,
        .table = u"CFD.CFDI"_s,
        .cursor = cursor,
        .gridWidget = u"ctrS7gs"_s,
        .sql = CfdiRepositorySql(u"CFDITIPO = ? AND CFDISUCURSAL = ? AND CFDIUNIDAD = ? AND TRIM(CFDIRFC) = ? "
                                 "AND TRIM(CFDIFOLIO) = ? "
                                 "AND (CFDIPOLIZAESTADOPROC = 0 OR CFDIPOLIZAESTADOPROC IS NULL)"_s),
        .selectColumns = CfdiRepositorySelect(),
        .fetchSize = 15,
        .filters = filters,
        .columns = CfdiRepositoryColumns(),
        .helpTopic = helpTopic,
        .width = 19020,
        .height = 6300,
        .datastore = u"CFDI"_s,
        .enterCaption = u"Asignación UUID Factura"_s,
    };
}

// Shared by both lists, which differ in where it stands among their filters.
FilterDecl CfdiFolioFilter()
{
    return {.widget = u"edtQVVCfdifolio"_s, .caption = u"Folio:"_s, .column = u"CFDIFOLIO"_s,
            .kind = FilterKind::Like, .type = ColType::Text, .size = 40};
}

const ListDecl& WCPREPOSITORIO44::Declaration()
{
    // The filters are read by position: 0 is the number, 1 the RFC, 2 the folio. Reordering them
    // here breaks lookUpSupplier and bindParameters.
    static const ListDecl decl = AdjustmentCfdiListDecl(
        u"WCPREPOSITORIO44"_s, u"Repositorio de CFDI Proveedores Ajustes"_s, u"W00642"_s,
        {
            {.widget = u"edtQVVProvnum"_s, .caption = u"Proveedor:"_s, .column = u"CFDICLAVEPROVEEDOR"_s,
             .type = ColType::Long, .size = 6, .picture = u"#####0;-####0"_s},
            {.widget = u"edtQVVProvrfc"_s, .caption = u"R.F.C.:"_s, .column = u"CFDIRFC"_s, .kind = FilterKind::Like,
             .type = ColType::Text, .size = 13, .upper = true},
            CfdiFolioFilter(),
        },
        u"HLP_WCPRepositorio44.htm"_s);
    return decl;
}

const FormDecl& WCPREPOSITORIO44::Header()
{
    static const FormDecl decl{.object = u"WCPREPOSITORIO44"_s, .fields = AdjustmentBand(false)};
    return decl;
}

WCPREPOSITORIO44::WCPREPOSITORIO44() : AdjustmentCfdiList(Declaration(), Header(), false) {}

int WCPREPOSITORIO44::QVObjDsp(const AdjustmentCfdiLine& line)
{
    static QPointer<WCPREPOSITORIO44> shown;
    // Keeps this list to one open window; the organisation's list has a pointer of its own and is
    // not held back by it.
    if (shown && shown->isOpen())
        return 0;
    WCPREPOSITORIO44 list;
    shown = &list;
    return list.Show(line);
}

void RegisterAdjustmentCfdiLists()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registry::Add(&WCPREPOSITORIO44::Declaration);
    registry::Add(&WCPREPOSITORIO22::Declaration);
}

} // namespace payables
