/*
 * Sets up the organisation's variant of the adjustment CFDI list: AdjustmentCfdiList gives the
 * behaviour, and this class only chooses the folio as sole filter and the band with branch and
 * unit.
 */
#include "payables/adjustments/WCPREPOSITORIO22.h"

#include "runtime/screens/FormDecl.h"
#include "runtime/screens/ScreenDecl.h"

#include <QPointer>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace payables {

const ListDecl& WCPREPOSITORIO22::Declaration()
{
    static const ListDecl decl = AdjustmentCfdiListDecl(u"WCPREPOSITORIO22"_s,
                                                        u"Repositorio de CFDI Velmora Ajustes"_s, u"W00652"_s,
                                                        {CfdiFolioFilter()}, u"HLP_WCPRepositorio22.htm"_s);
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
    // The list lives on the stack, and QPointer turns null when it is destroyed: a second call
    // during an open list does nothing, a later one starts afresh.
    if (shown && shown->isOpen())
        return 0;
    WCPREPOSITORIO22 list;
    shown = &list;
    return list.Show(line);
}

} // namespace payables
