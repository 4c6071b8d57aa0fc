// The list objects behind coded-value controls.
#include "runtime/screens/ListControls.h"
#include "runtime/core/Message.h"

#include <QApplication>
#include <QComboBox>
#include <gtest/gtest.h>

using namespace qv::screens;

// One QVDCJET list is tied to a real combo box and taken through empty lookups, inserts, lookups,
// selection and renaming. The steps share the same list, so their order matters: A and C go in
// first, then B at position 2, which leaves the rows A, B, C at indexes 0, 1, 2, and the later
// checks count on that.
TEST(ListControls, FixedListOnComboBox)
{
    QComboBox combo;
    QVDCJET list;
    list.SourceControl(&combo);
    EXPECT_EQ(list.Kind(), 1);
    // The list is emptied first so that the three lookups below show what a miss gives: -1 for a
    // position and an invalid QVariant for a key.
    list.Clear();
    EXPECT_EQ(list.GetOrd(1), -1);
    EXPECT_EQ(list.GetOrdText("x"), -1);
    EXPECT_FALSE(list.GetIdx(0).isValid());
    list.AddItem(QString("A  "), "Alfa");
    list.AddItem(QString("C"), "Charlie");
    list.AddItem(QString("B"), "Bravo", 2);                   // 1-based position
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(1), "Bravo");
    EXPECT_EQ(list.GetIdx(0).toString(), "A");                // key stored trimmed
    EXPECT_EQ(list.GetOrd(QString("A")), 0);
    EXPECT_EQ(list.GetText(QString("C")), "Charlie");
    EXPECT_EQ(list.GetValue("Bravo").toString(), "B");
    EXPECT_EQ(list.GetValue("none").toInt(), 0);
    // iText counts from 1, so 3 is the row the combo box has at index 2.
    EXPECT_EQ(list.iText(3), "Charlie");
    EXPECT_EQ(list.iValue(0).toString(), "");                 // fixed list: "" outside
    bool inSetSeen = false;
    // InSet is sampled inside the signal because it holds only while SetIdx changes the combo box;
    // after the call it is false again.
    QObject::connect(&combo, &QComboBox::currentIndexChanged, [&] { inSetSeen = list.InSet; });
    list.SetIdx(QString("C  "));
    EXPECT_TRUE(inSetSeen);
    EXPECT_FALSE(list.InSet);
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(list.Value().toString(), "C");
    EXPECT_EQ(list.Text(), "Charlie");
    list.SetText("Carlos");
    EXPECT_EQ(combo.itemText(2), "Carlos");
    EXPECT_EQ(list.GetText(QString("C")), "Carlos");
    list.SetIdx(QString("nope"));                             // clears the selection
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(list.Text(), "");
}

// Messages are collected in `shown` and answered Ok. The final comparison asks for exactly one
// text, so removing key 5 must have raised none, and the unknown key 99 must leave the count at
// 11.
TEST(ListControls, RemoveItemAndInvalidKey)
{
    QStringList shown;
    qv::ScopedMessageHandler h([&](const qv::MessageRequest& r) { shown << r.text; return qv::MsgAnswer::Ok; });
    QComboBox combo;
    QVDCJET list;
    list.SourceControl(&combo);
    for (int k = 1; k <= 12; ++k)                            // grows past the first 11 entries
        list.AddItem(k, QStringLiteral("E%1").arg(k));
    list.RemoveItem(5);
    EXPECT_EQ(list.Count(), 11);
    EXPECT_EQ(combo.count(), 11);
    // Key 6 stood at index 5; with key 5 gone from index 4 it moves up to 4.
    EXPECT_EQ(list.GetOrd(6), 4);
    list.RemoveItem(99);
    EXPECT_EQ(shown, QStringList{"Invalid Combo Key"});
    EXPECT_EQ(list.Count(), 11);
}

// With a grid column there is no combo box: the list writes its texts to valueList and the text of
// the chosen key, not the key, to value. A key that is not in the list, 7 here, leaves value null.
TEST(ListControls, GridColumnKind)
{
    GridValueColumn column;
    QVDCCS list;
    list.SourceControl(&column);
    EXPECT_EQ(list.Kind(), 3);
    list.AddItem(1, "Uno");
    list.AddItem(2, "Dos");
    EXPECT_EQ(column.valueList, (QStringList{"Uno", "Dos"}));
    list.SetIdx(2);
    EXPECT_EQ(column.value.toString(), "Dos");
    EXPECT_EQ(list.Value().toInt(), 2);
    list.SetIdx(7);
    EXPECT_TRUE(column.value.isNull());
    EXPECT_EQ(list.iValue(0).toInt(), 0);                    // database list: 0 outside
}

// Only the text of the statement is compared; nothing is run. The second case changes DBMS and
// Sorted together, so its order goes from QVDCVal to QVDCKey and the fetch clause is added,
// trailing space included.
TEST(ListControls, StatementByDatabaseKind)
{
    QVDCCS list;
    list.SourceTbl = "ZEP.VW_SUCURSAL_VOSK";
    list.KeyName = "SucCve";
    list.FldName = "SucDesc";
    list.Sorted = true;
    EXPECT_EQ(list.SqlText(), "SELECT SucCve QVDCKey , SucDesc QVDCVal FROM ZEP.VW_SUCURSAL_VOSK ORDER BY QVDCVal");
    list.DBMS = 1;
    list.Sorted = false;
    EXPECT_EQ(list.SqlText(), "SELECT SucCve QVDCKey , SucDesc QVDCVal FROM ZEP.VW_SUCURSAL_VOSK ORDER BY QVDCKey FOR FETCH ONLY ");
}
