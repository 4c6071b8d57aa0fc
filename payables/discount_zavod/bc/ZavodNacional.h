#pragma once
// The national ZAVOD as the budget system's ZAVOD business component
// exchanges it over SOAP (namespace "raridevodizido"): ZavodNacional, the
// header with its movement lines (ZavodNac1, the items of ZavodMovtos), two
// further collections whose items this system does not know, the
// component's mode, and for every field an old value (_Z) and for most a null
// flag (_N). Messages_Message is one message of a business component
// ("Messages.Message", namespace "Quorvex").
//
// The members carry what the component sends and gives them no meaning of
// their own; each member E has its reset E_SetNull. The program's factory
// creates the three types by their full names ("ZavodNacional", "ZavodNac1",
// "Messages.Message").

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/net/DataType.h"
#include "runtime/net/QVSCollection.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace qv::net {
class QVObjectFactory;
}

namespace zavod_bc {
using I = short;
using L = std::int32_t;
using C = qv::Currency;
using D = double;
using T = QString;
using Dt = qv::Date;
} // namespace zavod_bc

// X(element, property suffix, type, decimals or date format, null flag YES/NO)
#define ZEP_ZAVODNACIONAL_FIELDS(X)                                                                                  \
    X(SucCve, Succve, I, 0, NO) X(UniCve, Unicve, I, 0, NO) X(Cgayo, Cgayo, L, 0, NO)                                \
    X(CgFolio, Cgfolio, C, 0, NO) X(CgFolioDef, Cgfoliodef, C, 0, NO) X(CgAreaSolCve, Cgareasolcve, L, 0, NO)        \
    X(CgTpoDoc, Cgtpodoc, I, 0, NO) X(CgFchElab, Cgfchelab, Dt, 1, NO) X(CgTpoBen, Cgtpoben, I, 0, NO)               \
    X(CgNumBen, Cgnumben, C, 0, YES) X(CgNumExp, Cgnumexp, C, 0, YES) X(CgNomBen, Cgnomben, T, 0, NO)                \
    X(CgTpoPago, Cgtpopago, I, 0, NO) X(CgConcepto, Cgconcepto, T, 0, YES)                                           \
    X(CgObservacion, Cgobservacion, T, 0, YES) X(CgOfCanc, Cgofcanc, T, 0, YES)                                      \
    X(CgFolioCecopre, Cgfoliocecopre, C, 0, YES) X(CgFolioAcomp, Cgfolioacomp, C, 0, YES)                            \
    X(CgNumDevolucion, Cgnumdevolucion, C, 0, YES) X(CgImpDevolucion, Cgimpdevolucion, D, 2, YES)                    \
    X(CgTransTerr, Cgtransterr, I, 0, YES) X(CgKm, Cgkm, L, 0, YES) X(CgImpGasolina, Cgimpgasolina, D, 2, YES)       \
    X(CgImpPPeaje, Cgimpppeaje, D, 2, YES) X(CgImPPasaje, Cgimppasaje, D, 2, YES) X(CgStatus, Cgstatus, L, 0, NO)    \
    X(CgUsuCta, Cgusucta, T, 0, NO) X(CgUsuIP, Cgusuip, T, 0, NO) X(CgViaFun, Cgviafun, I, 0, YES)                   \
    X(CgNumCheque, Cgnumcheque, D, 0, YES) X(CgFchCheque, Cgfchcheque, Dt, 1, YES)                                   \
    X(CgBcoCta, Cgbcocta, T, 0, YES) X(CgBcoCve, Cgbcocve, L, 0, YES) X(CgContaConsec, Cgcontaconsec, C, 0, YES)     \
    X(CgImpTotal, Cgimptotal, D, 2, NO) X(CgImpTotalTerrestre, Cgimptotalterrestre, D, 2, NO)                        \
    X(CgImpTotalViaticos, Cgimptotalviaticos, D, 2, NO) X(CgImpTotalGtosViaje, Cgimptotalgtosviaje, D, 2, NO)        \
    X(CgImpTotalComp, Cgimptotalcomp, D, 2, NO) X(CgImpTotalIVA, Cgimptotaliva, D, 2, NO)                            \
    X(CgImpTotalZavod, Cgimptotalzavod, D, 2, NO) X(CgTpoComision, Cgtpocomision, I, 0, YES)                         \
    X(CgFolioComproba, Cgfoliocomproba, C, 0, YES) X(CgAreaRegPaga, Cgarearegpaga, L, 0, YES)                        \
    X(CgJustCancel, Cgjustcancel, T, 0, YES) X(CgZavodNom, Cgzavodnom, I, 0, YES)                                    \
    X(CgPoliNom, Cgpolinom, I, 0, YES) X(CgTransNac, Cgtransnac, I, 0, YES) X(CgCveBanco, Cgcvebanco, L, 0, YES)     \
    X(CgNumecta, Cgnumecta, T, 0, YES) X(CgCtaCLABE, Cgctaclabe, T, 0, YES) X(CgConvCIE, Cgconvcie, C, 0, YES)       \
    X(CgReferCIE, Cgrefercie, T, 0, YES) X(CgNumcore, Cgnumcore, C, 0, YES)                                          \
    X(CgTpoContrata, Cgtpocontrata, I, 0, YES) X(CgDiasPlazo, Cgdiasplazo, I, 0, YES)                                \
    X(CgNumDevolucion2, Cgnumdevolucion2, C, 0, YES) X(CgImpDevolucion2, Cgimpdevolucion2, D, 2, YES)                \
    X(CgNumDevolucion3, Cgnumdevolucion3, C, 0, YES) X(CgImpDevolucion3, Cgimpdevolucion3, D, 2, YES)                \
    X(CgFchConex, Cgfchconex, Dt, 1, YES) X(CgFolioDesc, Cgfoliodesc, C, 0, YES)                                     \
    X(CgFolioInterm, Cgfoliointerm, C, 0, YES)

#define ZEP_ZAVODNAC1_FIELDS(X)                                                                                      \
    X(CgmConsec, Cgmconsec, C, 0, NO) X(CgmSuccve, Cgmsuccve, I, 0, NO) X(CgmUnicve, Cgmunicve, I, 0, NO)            \
    X(CgmAreaCve, Cgmareacve, L, 0, NO) X(CgAreaConCve, Cgareaconcve, L, 0, NO)                                      \
    X(CgmPartCve, Cgmpartcve, C, 0, NO) X(CgmImporte, Cgmimporte, D, 2, NO) X(CgmFactRFC, Cgmfactrfc, T, 0, YES)     \
    X(CgmFactFolio, Cgmfactfolio, T, 0, YES) X(CgmDeducible, Cgmdeducible, I, 0, YES)                                \
    X(CgmFactFecha, Cgmfactfecha, Dt, 1, YES) X(CgmFactLugExp, Cgmfactlugexp, T, 0, YES)                             \
    X(CgmFactVigencia, Cgmfactvigencia, Dt, 1, YES) X(CgmContratoNum, Cgmcontratonum, T, 0, YES)                     \
    X(CgmTpoIVA, Cgmtpoiva, I, 0, YES) X(CgmImporteIVA, Cgmimporteiva, D, 2, YES)                                    \
    X(CgmFoliocecopre, Cgmfoliocecopre, C, 0, YES) X(CgmFactFolioCFD, Cgmfactfoliocfd, T, 0, YES)                    \
    X(CgmFactFolioCFDI, Cgmfactfoliocfdi, T, 0, YES) X(CgmFactCFDI, Cgmfactcfdi, T, 0, YES)

#define ZEP_BC_NULL_YES(prefix, p)                                                                                   \
    zavod_bc::I prefix##p##_n = 0;                                                                                   \
    void prefix##p##_n_SetNull() { prefix##p##_n = 0; }
#define ZEP_BC_NULL_NO(prefix, p)

// A member, its old value, its null flag where it has one, and their resets.
#define ZEP_BC_MEMBERS(prefix, el, p, t, f, n)                                                                       \
    zavod_bc::t prefix##p{};                                                                                         \
    zavod_bc::t prefix##p##_z{};                                                                                     \
    void prefix##p##_SetNull() { prefix##p = {}; }                                                                   \
    void prefix##p##_z_SetNull() { prefix##p##_z = {}; }                                                             \
    ZEP_BC_NULL_##n(prefix, p)

#define ZEP_ZN_MEMBERS(el, p, t, f, n) ZEP_BC_MEMBERS(qvTv_SdtZavodNacional_, el, p, t, f, n)
#define ZEP_ZN1_MEMBERS(el, p, t, f, n) ZEP_BC_MEMBERS(qvTv_SdtZavodNac1_, el, p, t, f, n)

// One movement line (an item of ZavodNacional's ZavodMovtos).
class ZavodNac1 : public qv::net::DataType<ZavodNac1> {
public:
    static constexpr const char* kTypeName = "ZavodNac1";
    static constexpr const char* kNamespace = "raridevodizido";

    ZavodNac1() { initialize(); }
    void initialize() override;
    static std::vector<qv::net::XmlField> DeclareFields();

    ZEP_ZAVODNAC1_FIELDS(ZEP_ZN1_MEMBERS)
    QString qvTv_SdtZavodNac1_Mode;
    std::int32_t qvTv_SdtZavodNac1_Modified = 0;
    void qvTv_SdtZavodNac1_Mode_SetNull() { qvTv_SdtZavodNac1_Mode.clear(); }
    void qvTv_SdtZavodNac1_Modified_SetNull() { qvTv_SdtZavodNac1_Modified = 0; }

protected:
    // Always declares its own namespace unless written under it.
    bool DeclaresOwnNamespace(const QString& ns) const override { return ns != XmlNamespace(); }
};

class ZavodNacional : public qv::net::DataType<ZavodNacional> {
public:
    static constexpr const char* kTypeName = "ZavodNacional";
    static constexpr const char* kNamespace = "raridevodizido";

    ZavodNacional() { initialize(); }
    void initialize() override;
    static std::vector<qv::net::XmlField> DeclareFields();

    ZEP_ZAVODNACIONAL_FIELDS(ZEP_ZN_MEMBERS)
    // The collections are shared by a clone with the instance it came from.
    std::shared_ptr<qv::net::QVSCollection> qvTv_SdtZavodNacional_Cegapmovtos = MovementLines();
    std::shared_ptr<qv::net::QVSCollection> qvTv_SdtZavodNacional_Avion = Collection(2);
    std::shared_ptr<qv::net::QVSCollection> qvTv_SdtZavodNacional_Visita = Collection(3);
    QString qvTv_SdtZavodNacional_Mode;
    void qvTv_SdtZavodNacional_Cegapmovtos_SetNull() { qvTv_SdtZavodNacional_Cegapmovtos.reset(); }
    void qvTv_SdtZavodNacional_Avion_SetNull() { qvTv_SdtZavodNacional_Avion.reset(); }
    void qvTv_SdtZavodNacional_Visita_SetNull() { qvTv_SdtZavodNacional_Visita.reset(); }
    void qvTv_SdtZavodNacional_Mode_SetNull() { qvTv_SdtZavodNacional_Mode.clear(); }

    // A new, empty collection of the given level (1 the movement lines).
    static std::shared_ptr<qv::net::QVSCollection> Collection(int level);
    static std::shared_ptr<qv::net::QVSCollection> MovementLines() { return Collection(1); }

protected:
    bool DeclaresOwnNamespace(const QString& ns) const override { return ns != XmlNamespace(); }
};

class Messages_Message : public qv::net::DataType<Messages_Message> {
public:
    static constexpr const char* kTypeName = "Messages.Message";
    static constexpr const char* kNamespace = "Quorvex";

    Messages_Message() { initialize(); }
    void initialize() override;
    static std::vector<qv::net::XmlField> DeclareFields();

    QString qvTv_SdtMessages_Message_Id;
    short qvTv_SdtMessages_Message_Type = 0;
    QString qvTv_SdtMessages_Message_Description;
    void qvTv_SdtMessages_Message_Id_SetNull() { qvTv_SdtMessages_Message_Id.clear(); }
    void qvTv_SdtMessages_Message_Type_SetNull() { qvTv_SdtMessages_Message_Type = 0; }
    void qvTv_SdtMessages_Message_Description_SetNull() { qvTv_SdtMessages_Message_Description.clear(); }

    // A new, empty collection of messages.
    static std::shared_ptr<qv::net::QVSCollection> Collection();

protected:
    bool DeclaresOwnNamespace(const QString& ns) const override { return ns != XmlNamespace(); }
};

// Registers the three types in a program's factory under their full names.
void RegisterZavodNacionalTypes(qv::net::QVObjectFactory& factory);
