#include "payables/adjustments/WCPREPOSITORIO22.h"

#include "runtime/screens/FormDecl.h"

#include <QPointer>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace payables {

const ListDecl& WCPREPOSITORIO22::Declaration()
{
    static const ListDecl decl{
        .object = u"WCPREPOSITORIO22"_s,
        .caption = u"Repositorio de CFDI Velmora Ajustes"_s,
        .table = u"CFD.CFDI"_s,
        .cursor = u"W00652"_s,
        .gridWidget = u"ctrS7gs"_s,
        .sql = CfdiRepositorySql(u"CFDITIPO = ? AND CFDISUCURSAL = ? AND CFDIUNIDAD = ? AND TRIM(CFDIRFC) = ? "
                                 "AND TRIM(CFDIFOLIO) = ? "
                                 "AND (CFDIPOLIZAESTADOPROC = 0 OR CFDIPOLIZAESTADOPROC IS NULL)"_s),
        .selectColumns = CfdiRepositorySelect(),
        .fetchSize = 15,
        .filters = {
            {.widget = u"edtQVVCfdifolio"_s, .caption = u"Folio:"_s, .column = u"CFDIFOLIO"_s,
             .kind = FilterKind::Like, .type = ColType::Text, .size = 40},
        },
        .columns = CfdiRepositoryColumns(),
        .helpTopic = u"HLP_WCPRepositorio22.htm"_s,
        .width = 19020,
        .height = 6300,
        .datastore = u"CFDI"_s,
        .enterCaption = u"Asignación UUID Factura"_s,
    };
    return decl;
}

const FormDecl& WCPREPOSITORIO22::Header()
{
    static const FormDecl decl{.object = u"WCPREPOSITORIO22"_s, .fields = AdjustmentBand(true)};
    return decl;
}

WCPREPOSITORIO22::WCPREPOSITORIO22() : AdjustmentCfdiList(Declaration(), Header(), true) {}

int WCPREPOSITORIO22::QVObjDsp(const AdjustmentCfdiLine& line)
{
    static QPointer<WCPREPOSITORIO22> shown;
    if (shown && shown->isOpen())
        return 0;
    WCPREPOSITORIO22 list;
    shown = &list;
    return list.Show(line);
}

} // namespace payables
