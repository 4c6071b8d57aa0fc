// The ZAVOD business component's data types and client: made by the payables
// program's factory, written and read back as the component exchanges them,
// and the client against the services simulator (each operation, the
// component's refusal and every failure of a call).

#include "tests/support/Simulator.h"
#include "tests/support/SoapFailureCases.h"
#include "tests/support/StampingTest.h"

#include "payables/discount_zavod/bc/ZavodNacional.h"
#include "payables/discount_zavod/bc/raridevodizido_ZavodNacional_BCBC.h"
#include "payables/shell/UMOSKARINFactory.h"

#include "runtime/net/SOAPParm_mod.h"

#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using zeptest::Sim;

namespace {

// The name the simulator knows this service by. Behaviour, cleared calls and recorded calls are
// all looked up under it, so the fixture and the tests must pass the same one.
const char* kService = "zavod_bc";

// The names are looked up as text, so a type that is renamed or not registered shows up here and
// not at compile time.
TEST(ZavodBcTypes, TheFactoryMakesEachTypeByItsFullName)
{
    // The cast gives null both when the factory makes nothing and when it makes some other type,
    // so one check covers both.
    EXPECT_TRUE(std::dynamic_pointer_cast<ZavodNacional>(UMOSKARINFactory::Create(u"ZavodNacional"_s)));
    EXPECT_TRUE(std::dynamic_pointer_cast<ZavodNac1>(UMOSKARINFactory::Create(u"ZavodNac1"_s)));
    EXPECT_TRUE(std::dynamic_pointer_cast<Messages_Message>(UMOSKARINFactory::Create(u"Messages.Message"_s)));
    EXPECT_TRUE(std::dynamic_pointer_cast<raridevodizido_ZavodNacional_BCBC>(
        UMOSKARINFactory::Create(u"raridevodizido_ZavodNacional_BCBC"_s)));
    // An unknown name gives a null pointer. The last name differs from a known one only in its
    // capitals, which pins the lookup as case-sensitive.
    for (const QString& unknown : {u"ZavodNac2"_s, u"ZavodNac3"_s, u"zavodnacional"_s})
        EXPECT_FALSE(UMOSKARINFactory::Create(unknown)) << unknown.toStdString();
}

// Values go out through toxml and come back through fromxml into a fresh object, so what is
// compared at the end can only have come from the XML.
TEST(ZavodBcTypes, VoucherWithLinesIsWrittenAndReadBack)
{
    UMOSKARINFactory::Install();
    ZavodNacional z;
    z.qvTv_SdtZavodNacional_Succve = 1;
    z.qvTv_SdtZavodNacional_Cgayo = 2025;
    z.qvTv_SdtZavodNacional_Cgfolio = qv::Currency::fromInt(1234);
    z.qvTv_SdtZavodNacional_Cgnomben = u"BANCO DEL AHORRO"_s;
    z.qvTv_SdtZavodNacional_Cgimptotal = 600.5;
    z.qvTv_SdtZavodNacional_Cgfchelab = qv::Date::fromYmd(2025, 3, 5);
    z.qvTv_SdtZavodNacional_Cgnumben_n = 1;
    // Deliberately one less than Cgfolio (1234): were the field and its _Z companion swapped in
    // writing, the text checks below would tell them apart.
    z.qvTv_SdtZavodNacional_Cgfolio_z = qv::Currency::fromInt(1233);
    // The two lines differ only in Cgmconsec (1 and 2), which is how the order of the lines is
    // recognised after reading.
    for (int i = 1; i <= 2; ++i) {
        auto line = std::make_shared<ZavodNac1>();
        line->qvTv_SdtZavodNac1_Cgmconsec = qv::Currency::fromInt(i);
        line->qvTv_SdtZavodNac1_Cgmfactvigencia = qv::Date::fromYmd(2025, 12, 31);
        line->qvTv_SdtZavodNac1_Cgmtpoiva = 1;
        z.qvTv_SdtZavodNacional_Cegapmovtos->Add(line);
    }
    const QString xml = z.toxml();
    // These parts fix the written forms: 600.5 gets two decimals, a whole Currency gets none, a
    // date is year-month-day, and a date that was never set is written as zeros instead of being
    // left out.
    for (const QString& part : {u"<ZavodNacional xmlns=\"raridevodizido\">"_s, u"<CgFolio>1234</CgFolio>"_s,
                                u"<CgImpTotal>600.50</CgImpTotal>"_s, u"<CgFchElab>2025-03-05</CgFchElab>"_s,
                                u"<CgFchCheque>0000-00-00</CgFchCheque>"_s, u"<CgFolio_Z>1233</CgFolio_Z>"_s,
                                u"<CgNumBen_N>1</CgNumBen_N>"_s})
        EXPECT_TRUE(xml.contains(part)) << part.toStdString() << " in " << xml.toStdString();
    // The search text has no closing bracket, so attributes on the tag do not matter. Closing tags
    // begin with a slash and are not counted, so two lines give 2 and not 4.
    EXPECT_EQ(xml.count(u"<ZavodNacional.Level1Item"_s), 2);
    // The order of the elements is checked too: the lines first, then Mode, then the _Z values.
    EXPECT_LT(xml.indexOf(u"ZavodMovtos"_s), xml.indexOf(u"<Mode"_s));
    EXPECT_LT(xml.indexOf(u"<Mode"_s), xml.indexOf(u"SucCve_Z"_s));

    ZavodNacional back;
    // fromxml answers above zero on success and below zero on failure. The test stops here on
    // failure, since the checks after it would only compare defaults.
    ASSERT_GT(back.fromxml(xml), 0) << qv::net::SOAPParm_mod::SoapErrText.toStdString();
    EXPECT_EQ(back.qvTv_SdtZavodNacional_Cgfolio, qv::Currency::fromInt(1234));
    EXPECT_EQ(back.qvTv_SdtZavodNacional_Cgnomben, u"BANCO DEL AHORRO"_s);
    EXPECT_EQ(back.qvTv_SdtZavodNacional_Cgfchelab, qv::Date::fromYmd(2025, 3, 5));
    EXPECT_EQ(back.qvTv_SdtZavodNacional_Cgnumben_n, 1);
    // The count is asserted before an item is taken. Items are numbered from 1, so ItemAs(2) is
    // the last of the two.
    ASSERT_EQ(back.qvTv_SdtZavodNacional_Cegapmovtos->Count(), 2);
    const auto second = back.qvTv_SdtZavodNacional_Cegapmovtos->ItemAs<ZavodNac1>(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->qvTv_SdtZavodNac1_Cgmconsec, qv::Currency::fromInt(2));
    EXPECT_EQ(second->qvTv_SdtZavodNac1_Cgmfactvigencia, qv::Date::fromYmd(2025, 12, 31));
    EXPECT_EQ(second->qvTv_SdtZavodNac1_Cgmtpoiva, 1);

    // A clone shares the lines.
    const auto clone = std::dynamic_pointer_cast<ZavodNacional>(z.Clone());
    ASSERT_TRUE(clone);
    // This compares the collections themselves, not their contents: a line added through the clone
    // also appears in the original.
    EXPECT_EQ(clone->qvTv_SdtZavodNacional_Cegapmovtos, z.qvTv_SdtZavodNacional_Cegapmovtos);
    EXPECT_EQ(clone->qvTv_SdtZavodNacional_Cgfolio_z, qv::Currency::fromInt(1233));
}

TEST(ZavodBcTypes, NewLineAndMessageAsWrittenAndAnUnknownElementStopsTheReading)
{
    // Given a namespace by its caller, the line writes no xmlns on its own tag, while the message
    // below, written without arguments, does.
    const QString line = ZavodNac1().toxml(QString(), u"raridevodizido"_s);
    EXPECT_TRUE(line.startsWith(u"<ZavodNac1><CgmConsec>0</CgmConsec>"_s)) << line.toStdString();
    for (const QString& part : {u"<CgmImporte>0.00</CgmImporte>"_s, u"<CgmFactFecha>0000-00-00</CgmFactFecha>"_s,
                                u"<Modified>0</Modified>"_s, u"<CgmFactCFDI_N>0</CgmFactCFDI_N>"_s})
        EXPECT_TRUE(line.contains(part)) << part.toStdString();
    // CgmConsec has no null flag, unlike CgmFactCFDI above. The first failing case below feeds in
    // exactly this element.
    EXPECT_FALSE(line.contains(u"CgmConsec_N"_s));

    const QString message = Messages_Message().toxml();
    EXPECT_TRUE(message.startsWith(u"<Messages.Message xmlns=\"Quorvex\">"_s)) << message.toStdString();
    Messages_Message m;
    EXPECT_GT(m.fromxml(u"<Messages.Message xmlns=\"Quorvex\"><Id>A</Id><Type>2</Type><Description>d</Description>"
                        "</Messages.Message>"_s),
              0);
    EXPECT_EQ(m.qvTv_SdtMessages_Message_Type, 2);

    struct Case {
        const char* what;
        std::function<int()> read;
    };
    // Each case is wrong in one point only: the first adds one element the type lacks, the second
    // has known element names under a namespace other than Quorvex.
    const Case cases[] = {
        {"line with a null flag it does not have",
         [] { return ZavodNac1().fromxml(u"<ZavodNac1><CgmConsec>1</CgmConsec><CgmConsec_N>1</CgmConsec_N></ZavodNac1>"_s); }},
        {"message of another namespace",
         [] {
             return Messages_Message().fromxml(
                 u"<Messages.Message xmlns=\"raridevodizido\"><Id>A</Id></Messages.Message>"_s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The error text is static and outlives a call, so it is emptied to make the count below
        // belong to this case alone.
        qv::net::SOAPParm_mod::SoapErrText.clear();
        EXPECT_LT(c.read(), 0);
        // Exactly one error: the reading stops at the first problem and does not add a message for
        // each level or later element.
        EXPECT_EQ(qv::net::SOAPParm_mod::SoapErrText.count(u"Error reading "_s), 1)
            << qv::net::SOAPParm_mod::SoapErrText.toStdString();
    }
}

class ZavodBcClient : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so without a working simulator no
    // client call is attempted.
    void SetUp() override
    {
        ASSERT_TRUE(Sim().Ok()) << Sim().Error().toStdString();
        // The simulator is shared by the tests, and the refusal test leaves its behaviour set, so
        // each test starts by resetting it.
        Sim().Reset();
        Sim().Answer(QString::fromLatin1(kService));
        Sim().Clear(QString::fromLatin1(kService));
        UMOSKARINFactory::Install();
    }
};

TEST_F(ZavodBcClient, EachOperationReadsTheZavodAndTheMessagesBack)
{
    struct Case {
        const char* operation;
        // The ZAVOD is passed by reference because the client writes the answer into the caller's
        // object; the returned collection holds only the messages.
        std::function<std::shared_ptr<qv::net::QVSCollection>(raridevodizido_ZavodNacional_BCBC&, ZavodNacional&)>
            call;
        const char* mode;
    };
    // LoadKeySvc must stay last: its recorded request is picked by position further down. Its key
    // values differ from one another, so exchanged arguments would be noticed.
    const Case cases[] = {
        {"SaveSvc", [](auto& c, auto& z) { return c.savesvc(z); }, "SAVE"},
        {"DeleteSvc", [](auto& c, auto& z) { return c.deletesvc(z); }, "DELETE"},
        {"CheckSvc", [](auto& c, auto& z) { return c.checksvc(z); }, "CHECK"},
        {"LoadKeySvc",
         [](auto& c, auto& z) { return c.loadkeysvc(z, 5, 3, 2024, qv::Currency::fromInt(1234), 12); }, "LOADKEY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        raridevodizido_ZavodNacional_BCBC client;
        ZavodNacional z;
        // A marker the simulator's answer does not contain, to show that reading an answer leaves
        // absent fields alone.
        z.qvTv_SdtZavodNacional_Cgnomben = u"SIN CAMBIO"_s;
        const auto messages = c.call(client, z);
        EXPECT_EQ(qv::net::SOAPParm_mod::SoapErrCode, 0) << qv::net::SOAPParm_mod::SoapErrText.toStdString();
        EXPECT_EQ(qv::net::SOAPParm_mod::SoapErrText, u"No error."_s);
        ASSERT_TRUE(messages);
        ASSERT_EQ(messages->Count(), 1);
        const auto m = messages->ItemAs<Messages_Message>(1);
        ASSERT_TRUE(m);
        // The message's Id repeats the operation's name, which proves that each client method
        // called its own operation.
        EXPECT_EQ(m->qvTv_SdtMessages_Message_Id, QString::fromLatin1(c.operation));
        EXPECT_EQ(z.qvTv_SdtZavodNacional_Mode, QString::fromLatin1(c.mode));
        EXPECT_EQ(z.qvTv_SdtZavodNacional_Cgstatus, 11);
        EXPECT_EQ(z.qvTv_SdtZavodNacional_Cgnomben, u"SIN CAMBIO"_s);   // not in the answer: kept
    }
    // The key of LoadKeySvc went after the ZAVOD, and came back in it.
    const QJsonArray calls = Sim().Calls(QString::fromLatin1(kService));
    // One call for each case, counted from the clearing in SetUp. The JSON array counts from 0, so
    // at(3) is the fourth call, and its values are compared as text.
    ASSERT_EQ(calls.size(), 4);
    const QJsonObject load = calls.at(3).toObject();
    EXPECT_EQ(load.value(u"Succve"_s).toString(), u"5"_s);
    EXPECT_EQ(load.value(u"Cgayo"_s).toString(), u"2024"_s);
    EXPECT_EQ(load.value(u"Cgfolio"_s).toString(), u"1234"_s);
    EXPECT_EQ(load.value(u"Cgtpodoc"_s).toString(), u"12"_s);
}

TEST_F(ZavodBcClient, RefusalComesAsTheComponentsMessage)
{
    Sim().Behave(QString::fromLatin1(kService), u"refuse"_s);
    raridevodizido_ZavodNacional_BCBC client;
    ZavodNacional z;
    const auto messages = client.savesvc(z);
    // A refusal is still a successful call: the error code stays 0 and the refusal is found only
    // in the messages, so a caller has to look at both.
    EXPECT_EQ(qv::net::SOAPParm_mod::SoapErrCode, 0);
    ASSERT_EQ(messages->Count(), 1);
    EXPECT_EQ(messages->ItemAs<Messages_Message>(1)->qvTv_SdtMessages_Message_Type, 1);
    EXPECT_EQ(messages->ItemAs<Messages_Message>(1)->qvTv_SdtMessages_Message_Description, u"El ZAVOD no existe"_s);
}

TEST_F(ZavodBcClient, EveryFailureIsReportedWithItsCodeAndText)
{
    zeptest::CheckSoapFailures(Sim(), {kService, "raridevodizido", "ZavodNacional_BCBC.SaveSvcResponse",
                                       "bcZavodNacional", [] {
                                           raridevodizido_ZavodNacional_BCBC client;
                                           ZavodNacional z;
                                           const auto messages = client.savesvc(z);
                                           // The code is tested first, so the messages are not
                                           // touched after a failed call; the empty result then
                                           // stands for no answer.
                                           return qv::net::SOAPParm_mod::SoapErrCode == 0 && messages->Count() > 0
                                                      ? messages->ItemAs<Messages_Message>(1)->qvTv_SdtMessages_Message_Id
                                                      : QString();
                                       }});
    // SetUp does not set the cancel-on-error value, so it is set to 0 here, after the failure
    // cases, and the service is set to answer again.
    Sim().SetCancelOnError(0);
    Sim().Answer(QString::fromLatin1(kService));
}

} // namespace
