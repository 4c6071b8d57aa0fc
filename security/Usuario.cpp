#include "security/Usuario.h"

#include "runtime/net/ObjectFactory.h"

#include <QXmlStreamWriter>

using qv::net::Field;
using qv::net::QVSCollection;

std::vector<qv::net::XmlField> Usuario_Opcion::DeclareFields() {
    return {Field("OpcID", &Usuario_Opcion::OpcID)};
}

Usuario::Usuario() { Opciones = NewOptionList(); }

std::vector<qv::net::XmlField> Usuario::DeclareFields() {
    return {
        Field("UsuCta", &Usuario::UsuCta),
        Field("UsuNom", &Usuario::UsuNom),
        // the passwords never leave the record in its XML form
        qv::net::NotWritten(Field("UsuPwd", &Usuario::UsuPwd)),
        Field("PerCve", &Usuario::PerCve),
        Field("UsuSuc", &Usuario::UsuSuc),
        Field("UsuUni", &Usuario::UsuUni),
        Field("UsuAlm", &Usuario::UsuAlm),
        Field("PerAdmin", &Usuario::PerAdmin),
        Field("UsuSucOrigen", &Usuario::UsuSucOrigen),
        Field("UsuUniOrigen", &Usuario::UsuUniOrigen),
        Field("UsuAlmOrigen", &Usuario::UsuAlmOrigen),
        qv::net::NotWritten(Field("UsuPwdIni", &Usuario::UsuPwdIni)),
        Field("Opciones", &Usuario::Opciones),
    };
}

void Usuario::initialize() {
    qv::net::DataType<Usuario>::initialize();
    Opciones = NewOptionList();
}

void Usuario::ForgetPasswords() {
    UsuPwd.fill(u' ');
    UsuPwd.clear();
    UsuPwdIni.fill(u' ');
    UsuPwdIni.clear();
}

std::shared_ptr<QVSCollection> Usuario::NewOptionList() {
    auto c = std::make_shared<QVSCollection>(QStringLiteral("Usuario.Opcion"), QStringLiteral("Opciones"));
    c->ContainedFullType = QStringLiteral("Usuario.Opcion");
    return c;
}

void Usuario::AddOption(const QString& opcId) {
    if (!Opciones) Opciones = NewOptionList();
    auto o = std::make_shared<Usuario_Opcion>();
    o->OpcID = opcId;
    Opciones->Add(o);
}

QStringList Usuario::OptionIds() const {
    QStringList out;
    if (!Opciones) return out;
    for (int i = 1; i <= Opciones->Count(); ++i)
        if (auto o = Opciones->ItemAs<Usuario_Opcion>(i)) out << o->OpcID;
    return out;
}

std::shared_ptr<qv::net::QVDataType> sdtUsuario::Clone() const {
    // the option list is held by reference: the clone shares it
    return std::make_shared<sdtUsuario>(*this);
}

const std::vector<qv::net::XmlField>& sdtUsuario::Fields() const {
    static const std::vector<qv::net::XmlField> fields = [] {
        std::vector<qv::net::XmlField> out;
        for (qv::net::XmlField f : Usuario::DeclareFields()) {
            if (f.element == u"UsuPwdIni") continue;   // no initial password here
            if (f.element == u"UsuPwd")   // read when present, written empty
                f.write = [](const qv::net::QVDataType&, QXmlStreamWriter& w) {
                    qv::net::XmlWriteSimple(w, QStringLiteral("UsuPwd"), QString());
                };
            out.push_back(std::move(f));
        }
        return out;
    }();
    return fields;
}

std::vector<qv::net::XmlField> Sitios_SitioItem::DeclareFields() {
    return {
        Field("SitioSvc", &Sitios_SitioItem::SitioSvc),
        Field("SitioSrv", &Sitios_SitioItem::SitioSrv),
        Field("SitioDsc", &Sitios_SitioItem::SitioDsc),
    };
}

void RegisterUserTypes(qv::net::QVObjectFactory& factory) {
    factory.Register<Usuario>(QStringLiteral("Usuario"));
    factory.Register<Usuario_Opcion>(QStringLiteral("Usuario.Opcion"));
    factory.Register<Sitios_SitioItem>(QStringLiteral("Sitios.SitioItem"));
}
