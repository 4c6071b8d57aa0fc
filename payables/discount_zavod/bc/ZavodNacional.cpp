/*
 * Turns the header's field tables into lists that pair an XML element name with a pointer to its
 * member. One table row yields the value, its old value and, where it has one, its null flag.
 * Collections name their item type as text, and the factory registration ties such a text to a
 * class.
 */
#include "payables/discount_zavod/bc/ZavodNacional.h"

#include "runtime/net/ObjectFactory.h"
#include "runtime/net/SOAPParm_mod.h"

using qv::net::Field;
using qv::net::XmlField;

// The trailing comma belongs to the macro: the row CgFolio becomes Field("CgFolio",
// &ZavodNacional::qvTv_SdtZavodNacional_Cgfolio, 0), with its comma, so the tables stand in a
// braced list without separators.
#define ZEP_BC_FIELD(type, prefix, el, p, f) Field(#el, &type::prefix##p, f),
#define ZEP_BC_OLD(type, prefix, el, p, f) Field(#el "_Z", &type::prefix##p##_z, f),
#define ZEP_BC_FLAG_YES(type, prefix, el, p) Field(#el "_N", &type::prefix##p##_n),
// Expands to nothing, because a row marked NO has no _n member to point to. CgNumBen (YES) gives a
// CgNumBen_N entry, CgFolio (NO) gives none.
#define ZEP_BC_FLAG_NO(type, prefix, el, p)

#define ZEP_ZN_FIELD(el, p, t, f, n) ZEP_BC_FIELD(ZavodNacional, qvTv_SdtZavodNacional_, el, p, f)
#define ZEP_ZN_OLD(el, p, t, f, n) ZEP_BC_OLD(ZavodNacional, qvTv_SdtZavodNacional_, el, p, f)
#define ZEP_ZN_FLAG(el, p, t, f, n) ZEP_BC_FLAG_##n(ZavodNacional, qvTv_SdtZavodNacional_, el, p)
#define ZEP_ZN1_FIELD(el, p, t, f, n) ZEP_BC_FIELD(ZavodNac1, qvTv_SdtZavodNac1_, el, p, f)
#define ZEP_ZN1_OLD(el, p, t, f, n) ZEP_BC_OLD(ZavodNac1, qvTv_SdtZavodNac1_, el, p, f)
#define ZEP_ZN1_FLAG(el, p, t, f, n) ZEP_BC_FLAG_##n(ZavodNac1, qvTv_SdtZavodNac1_, el, p)

void ZavodNac1::initialize()
{
    DataType::initialize();
    // This text is shared and the constructors call initialize, so making another of these objects
    // wipes it; read it before that.
    qv::net::SOAPParm_mod::SoapErrText.clear();
}

std::vector<XmlField> ZavodNac1::DeclareFields()
{
    return {ZEP_ZAVODNAC1_FIELDS(ZEP_ZN1_FIELD) Field("Mode", &ZavodNac1::qvTv_SdtZavodNac1_Mode),
            Field("Modified", &ZavodNac1::qvTv_SdtZavodNac1_Modified),
            ZEP_ZAVODNAC1_FIELDS(ZEP_ZN1_OLD) ZEP_ZAVODNAC1_FIELDS(ZEP_ZN1_FLAG)};
}

// The level is built into the names: level 1 gives ZavodNacional.Level1Item with items of type
// ZavodNac1, the name registered at the end.
std::shared_ptr<qv::net::QVSCollection> ZavodNacional::Collection(int level)
{
    const QString n = QString::number(level);
    auto c = std::make_shared<qv::net::QVSCollection>(QStringLiteral("ZavodNacional.Level%1Item").arg(n),
                                                      QStringLiteral("ArrayOfZavodNacional_Level%1Item").arg(n));
    c->ContainedFullType = QStringLiteral("ZavodNac") + n;
    c->ContainedXmlNameSpace.clear();
    return c;
}

void ZavodNacional::initialize()
{
    // A collection reset to nothing is made again, with its settings.
    if (!qvTv_SdtZavodNacional_Cegapmovtos)
        qvTv_SdtZavodNacional_Cegapmovtos = Collection(1);
    // Only a null pointer is replaced, so a collection shared with a clone stays shared. After a
    // SetNull on one of the two, initialize gives that one a collection of its own and the other
    // keeps the old one.
    if (!qvTv_SdtZavodNacional_Avion)
        qvTv_SdtZavodNacional_Avion = Collection(2);
    if (!qvTv_SdtZavodNacional_Visita)
        qvTv_SdtZavodNacional_Visita = Collection(3);
    DataType::initialize();
    qv::net::SOAPParm_mod::SoapErrText.clear();
}

std::vector<XmlField> ZavodNacional::DeclareFields()
{
    // The movement lines travel as ZavodMovtos although the member is called Cegapmovtos; renaming
    // the string would change the XML.
    return {ZEP_ZAVODNACIONAL_FIELDS(ZEP_ZN_FIELD) Field("ZavodMovtos",
                                                         &ZavodNacional::qvTv_SdtZavodNacional_Cegapmovtos),
            Field("Avion", &ZavodNacional::qvTv_SdtZavodNacional_Avion),
            Field("Visita", &ZavodNacional::qvTv_SdtZavodNacional_Visita),
            Field("Mode", &ZavodNacional::qvTv_SdtZavodNacional_Mode),
            ZEP_ZAVODNACIONAL_FIELDS(ZEP_ZN_OLD) ZEP_ZAVODNACIONAL_FIELDS(ZEP_ZN_FLAG)};
}

void Messages_Message::initialize()
{
    DataType::initialize();
    qv::net::SOAPParm_mod::SoapErrText.clear();
}

std::vector<XmlField> Messages_Message::DeclareFields()
{
    return {Field("Id", &Messages_Message::qvTv_SdtMessages_Message_Id),
            Field("Type", &Messages_Message::qvTv_SdtMessages_Message_Type),
            Field("Description", &Messages_Message::qvTv_SdtMessages_Message_Description)};
}

std::shared_ptr<qv::net::QVSCollection> Messages_Message::Collection()
{
    auto c = std::make_shared<qv::net::QVSCollection>(QStringLiteral("Messages.Message"), QStringLiteral("Messages"));
    c->ContainedFullType = QStringLiteral("Messages.Message");
    return c;
}

void RegisterZavodNacionalTypes(qv::net::QVObjectFactory& factory)
{
    // These strings must match the type names used above, such as the ContainedFullType of a
    // collection, or a lookup by that name finds no class.
    factory.Register<ZavodNacional>(QStringLiteral("ZavodNacional"));
    factory.Register<ZavodNac1>(QStringLiteral("ZavodNac1"));
    factory.Register<Messages_Message>(QStringLiteral("Messages.Message"));
}
