#pragma once
// The identity of the logged user through the login layer: Usuario (account,
// profile, work area), its option list items and one database site.

#include "runtime/net/DataType.h"
#include "runtime/net/QVSCollection.h"

#include <cstdint>
#include <memory>

// One menu option id of a user's option list ("Usuario.Opcion").
class Usuario_Opcion : public qv::net::DataType<Usuario_Opcion> {
public:
    static constexpr const char* kTypeName = "Usuario.Opcion";
    QString OpcID;
    static std::vector<qv::net::XmlField> DeclareFields();
    ZEP_SDT_ACCESSORS(Usuario_Opcion, Opcid, OpcID, QString)
};

// The same option as the payables and single-window programs name it
// ("sdtUsuario.Opcion", XML namespace "Cuentas por pagar"): the item of
// sdtUsuario's option list. Its text form (toxml) is always the element
// "sdtUsuario.Opcion", whatever name is asked for.
class sdtUsuario_Opcion : public Usuario_Opcion {
public:
    static constexpr const char* kTypeName = "sdtUsuario.Opcion";
    static constexpr const char* kNamespace = "Cuentas por pagar";

    QString TypeName() const override { return QString::fromUtf8(kTypeName); }
    QString XmlNamespace() const override { return QString::fromUtf8(kNamespace); }
    std::shared_ptr<qv::net::QVDataType> Clone() const override;
    QString toxml(const QString& name = {}, const QString& ns = {}) const override;
    ZEP_SDT_ACCESSORS(sdtUsuario_Opcion, Opcid, OpcID, QString)
};

// The logged user ("Usuario"). A clone shares the option list.
class Usuario : public qv::net::DataType<Usuario> {
public:
    static constexpr const char* kTypeName = "Usuario";

    Usuario();

    QString UsuCta;
    QString UsuNom;
    // After a login: the account's database password (never the user's own
    // password). In the user maintenance: the password to store, held only
    // until the save.
    QString UsuPwd;
    std::int16_t PerCve = 0;
    std::int16_t UsuSuc = 0;
    std::int16_t UsuUni = 0;
    std::int16_t UsuAlm = 0;
    QString PerAdmin;
    std::int16_t UsuSucOrigen = 0;
    std::int16_t UsuUniOrigen = 0;
    std::int16_t UsuAlmOrigen = 0;
    // Never filled: stored passwords are one-way hashes and are not read back.
    QString UsuPwdIni;
    std::shared_ptr<qv::net::QVSCollection> Opciones;

    static std::vector<qv::net::XmlField> DeclareFields();
    void initialize() override;
    // Account, profile and work area filled; the passwords wiped.
    void ForgetPasswords();

    ZEP_SDT_ACCESSORS(Usuario, Usucta, UsuCta, QString)
    ZEP_SDT_ACCESSORS(Usuario, Usunom, UsuNom, QString)
    ZEP_SDT_ACCESSORS(Usuario, Usupwd, UsuPwd, QString)
    ZEP_SDT_ACCESSORS(Usuario, Percve, PerCve, std::int16_t)
    ZEP_SDT_ACCESSORS(Usuario, Ususuc, UsuSuc, std::int16_t)
    ZEP_SDT_ACCESSORS(Usuario, Usuuni, UsuUni, std::int16_t)
    ZEP_SDT_ACCESSORS(Usuario, Usualm, UsuAlm, std::int16_t)
    ZEP_SDT_ACCESSORS(Usuario, Peradmin, PerAdmin, QString)
    ZEP_SDT_ACCESSORS(Usuario, Ususucorigen, UsuSucOrigen, std::int16_t)
    ZEP_SDT_ACCESSORS(Usuario, Usuuniorigen, UsuUniOrigen, std::int16_t)
    ZEP_SDT_ACCESSORS(Usuario, Usualmorigen, UsuAlmOrigen, std::int16_t)
    ZEP_SDT_ACCESSORS(Usuario, Usupwdini, UsuPwdIni, QString)
    std::shared_ptr<qv::net::QVSCollection> getqvTv_SdtUsuario_Opciones() const { return Opciones; }
    void setqvTv_SdtUsuario_Opciones(const std::shared_ptr<qv::net::QVSCollection>& v) { Opciones = v; }
    void setqvTv_SdtUsuario_Opciones_SetNull() { Opciones.reset(); }

    // A new empty "Opciones" collection of "Usuario.Opcion" items.
    static std::shared_ptr<qv::net::QVSCollection> NewOptionList();
    // Appends one option id, as an item of the type the option list holds.
    void AddOption(const QString& opcId);
    QStringList OptionIds() const;

protected:
    // The option list and its item of this record's kind.
    virtual std::shared_ptr<qv::net::QVSCollection> NewOwnOptionList() const { return NewOptionList(); }
    virtual std::shared_ptr<Usuario_Opcion> NewOption() const { return std::make_shared<Usuario_Opcion>(); }
};

// The logged user as the payables program names it ("sdtUsuario", XML
// namespace "Cuentas por pagar"): the same record, whose XML carries the
// elements UsuPwd and UsuPwdIni always empty, and whose option list holds
// "sdtUsuario.Opcion" items. A clone shares the option list.
class sdtUsuario : public Usuario {
public:
    static constexpr const char* kTypeName = "sdtUsuario";
    static constexpr const char* kNamespace = "Cuentas por pagar";

    sdtUsuario();
    // A new empty "Opciones" collection of "sdtUsuario.Opcion" items.
    static std::shared_ptr<qv::net::QVSCollection> NewTwinOptionList();

    QString TypeName() const override { return QString::fromUtf8(kTypeName); }
    QString XmlNamespace() const override { return QString::fromUtf8(kNamespace); }
    std::shared_ptr<qv::net::QVDataType> Clone() const override;
    const std::vector<qv::net::XmlField>& Fields() const override;

protected:
    std::shared_ptr<qv::net::QVSCollection> NewOwnOptionList() const override { return NewTwinOptionList(); }
    std::shared_ptr<Usuario_Opcion> NewOption() const override { return std::make_shared<sdtUsuario_Opcion>(); }
};

// The single window's twin of the same name, which has no initial password:
// its XML has no UsuPwdIni element.
class sdtUsuarioVentanilla : public sdtUsuario {
public:
    std::shared_ptr<qv::net::QVDataType> Clone() const override;
    const std::vector<qv::net::XmlField>& Fields() const override;
};

// One database site of "PREFERENCIAS.XML" ("Sitios.SitioItem").
class Sitios_SitioItem : public qv::net::DataType<Sitios_SitioItem> {
public:
    static constexpr const char* kTypeName = "Sitios.SitioItem";
    QString SitioSvc;   // service (database name, or the embedded database's folder)
    QString SitioSrv;   // server (host); names the ZEP.ZEPBD row
    QString SitioDsc;   // description
    static std::vector<qv::net::XmlField> DeclareFields();
    ZEP_SDT_ACCESSORS(Sitios_SitioItem, Sitiosvc, SitioSvc, QString)
    ZEP_SDT_ACCESSORS(Sitios_SitioItem, Sitiosrv, SitioSrv, QString)
    ZEP_SDT_ACCESSORS(Sitios_SitioItem, Sitiodsc, SitioDsc, QString)
};


namespace qv::net {
class QVObjectFactory;
}
// Registers "Usuario", "Usuario.Opcion" and "Sitios.SitioItem".
void RegisterUserTypes(qv::net::QVObjectFactory& factory);
