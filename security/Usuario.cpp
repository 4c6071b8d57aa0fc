/*
 * Describes the user record, its options and a site to the XML layer, and gives the twin classes
 * their own names and password rules. Usuario does the work on the option list and asks two
 * virtual methods, NewOwnOptionList and NewOption, for a list and an item of the record's kind.
 * The twins build their XML fields from Usuario::DeclareFields through TwinFields, so a field
 * added there reaches them too.
 */
#include "security/Usuario.h"

#include "runtime/net/ObjectFactory.h"

#include <QXmlStreamWriter>

using qv::net::Field;
using qv::net::QVSCollection;

std::vector<qv::net::XmlField> Usuario_Opcion::DeclareFields() {
    return {Field("OpcID", &Usuario_Opcion::OpcID)};
}

std::shared_ptr<qv::net::QVDataType> sdtUsuario_Opcion::Clone() const {
    return std::make_shared<sdtUsuario_Opcion>(*this);
}

QString sdtUsuario_Opcion::toxml(const QString&, const QString& ns) const {
    return Usuario_Opcion::toxml(QString::fromUtf8(kTypeName), ns);
}

Usuario::Usuario() { Opciones = NewOptionList(); }

std::vector<qv::net::XmlField> Usuario::DeclareFields() {
    return {
        Field("UsuCta", &Usuario::UsuCta),
        Field("UsuNom", &Usuario::UsuNom),
        // the passwords never leave the record in its XML form
        qv::net::NotWritten(Field("UsuPwd", &Usuario::UsuPwd)),
        // numbers with the digits of their table columns
        Field("PerCve", &Usuario::PerCve, 0, 2),
        Field("UsuSuc", &Usuario::UsuSuc, 0, 2),
        Field("UsuUni", &Usuario::UsuUni, 0, 2),
        Field("UsuAlm", &Usuario::UsuAlm, 0, 4),
        Field("PerAdmin", &Usuario::PerAdmin),
        Field("UsuSucOrigen", &Usuario::UsuSucOrigen, 0, 4),
        Field("UsuUniOrigen", &Usuario::UsuUniOrigen, 0, 4),
        Field("UsuAlmOrigen", &Usuario::UsuAlmOrigen, 0, 4),
        qv::net::NotWritten(Field("UsuPwdIni", &Usuario::UsuPwdIni)),
        Field("Opciones", &Usuario::Opciones),
    };
}

// Gives this record a new list instead of emptying the old one, which clones may still share. The
// virtual call picks the twin's list for a twin, as the object is complete by now.
void Usuario::initialize() {
    qv::net::DataType<Usuario>::initialize();
    Opciones = NewOwnOptionList();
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

// The list is null after setqvTv_SdtUsuario_Opciones_SetNull. An option added to a shared list
// shows in each record that shares it.
void Usuario::AddOption(const QString& opcId) {
    if (!Opciones) Opciones = NewOwnOptionList();
    auto o = NewOption();
    o->OpcID = opcId;
    Opciones->Add(o);
}

QStringList Usuario::OptionIds() const {
    QStringList out;
    if (!Opciones) return out;
    // Collection positions start at 1; an item that ItemAs gives as null is skipped.
    for (int i = 1; i <= Opciones->Count(); ++i)
        if (auto o = Opciones->ItemAs<Usuario_Opcion>(i)) out << o->OpcID;
    return out;
}

// While the base constructor runs, virtual calls stop at Usuario, so it makes a "Usuario.Opcion"
// list; this replaces it with the twin's.
sdtUsuario::sdtUsuario() { Opciones = NewTwinOptionList(); }

std::shared_ptr<QVSCollection> sdtUsuario::NewTwinOptionList() {
    auto c = std::make_shared<QVSCollection>(QString::fromUtf8(sdtUsuario_Opcion::kTypeName), QStringLiteral("Opciones"));
    c->ContainedFullType = c->ContainedType;
    return c;
}

std::shared_ptr<qv::net::QVDataType> sdtUsuario::Clone() const {
    // the option list is held by reference: the clone shares it
    return std::make_shared<sdtUsuario>(*this);
}

namespace {

// The user's fields with the passwords' elements written empty (read when
// present); without the initial password's element when `initialPassword`
// is false.
std::vector<qv::net::XmlField> TwinFields(bool initialPassword) {
    std::vector<qv::net::XmlField> out;
    for (qv::net::XmlField f : Usuario::DeclareFields()) {
        if (f.element == u"UsuPwdIni" && !initialPassword) continue;
        if (f.element == u"UsuPwd" || f.element == u"UsuPwdIni") {
            const QString element = f.element;
            // Replaces the field's writer with one that ignores the record, so the element is
            // written without the password. The name is captured by value because the writer
            // outlives this loop's f.
            f.write = [element](const qv::net::QVDataType&, QXmlStreamWriter& w) {
                qv::net::XmlWriteSimple(w, element, QString());
            };
        }
        out.push_back(std::move(f));
    }
    return out;
}

} // namespace

const std::vector<qv::net::XmlField>& sdtUsuario::Fields() const {
    static const std::vector<qv::net::XmlField> fields = TwinFields(true);
    return fields;
}

// Without its own Clone a copy would be a plain sdtUsuario, and its XML would have UsuPwdIni
// again.
std::shared_ptr<qv::net::QVDataType> sdtUsuarioVentanilla::Clone() const {
    return std::make_shared<sdtUsuarioVentanilla>(*this);
}

const std::vector<qv::net::XmlField>& sdtUsuarioVentanilla::Fields() const {
    // Built once for the class: 12 of Usuario's 13 fields, UsuPwdIni left out.
    static const std::vector<qv::net::XmlField> fields = TwinFields(false);
    return fields;
}

std::vector<qv::net::XmlField> Sitios_SitioItem::DeclareFields() {
    return {
        Field("SitioSvc", &Sitios_SitioItem::SitioSvc),
        Field("SitioSrv", &Sitios_SitioItem::SitioSrv),
        Field("SitioDsc", &Sitios_SitioItem::SitioDsc),
    };
}

// The names repeat each class's kTypeName, and "Usuario.Opcion" is also the item type
// NewOptionList gives its collection, so change them together.
void RegisterUserTypes(qv::net::QVObjectFactory& factory) {
    factory.Register<Usuario>(QStringLiteral("Usuario"));
    factory.Register<Usuario_Opcion>(QStringLiteral("Usuario.Opcion"));
    factory.Register<Sitios_SitioItem>(QStringLiteral("Sitios.SitioItem"));
}
