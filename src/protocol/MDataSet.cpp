#include "protocol/MDataSet.h"

#include "protocol/MXmlText.h"

#include <limits>

// Keeps a table's columns as its own parameters and its rows as owned TDataHolder duplicates of
// them, walked by the cursor FIndex. Rows are only appended, through AddRow. AsXml writes the rows
// in value mode and the column declarations otherwise.
TDataSet::TDataSet(const QString &AName) : FName(AName) {}

std::unique_ptr<TDataSet> TDataSet::CreateDataSet(const QString &AName) {
    return std::make_unique<TDataSet>(AName);
}

TDataHolder &TDataSet::AddRow() {
    auto row = std::make_unique<TDataHolder>();
    // The qualified call copies only the columns, so every parameter of the new row starts out
    // never set.
    TDataHolder::DuplicateTo(*row);
    TDataHolder &result = *row;
    FRows.Add(std::move(row));
    return result;
}

void TDataSet::MoveToFirst() {
    // -1 for an empty list makes EndOfDataSet true at once.
    FIndex = FRows.IsEmpty() ? -1 : 0;
}

void TDataSet::MoveToNext() {
    // Stops at INT_MAX rather than overflowing on calls past the end.
    if (FIndex < std::numeric_limits<int>::max())
        ++FIndex;
}

bool TDataSet::EndOfDataSet() const {
    return FIndex < 0 || FIndex >= FRows.Count();
}

TDataHolder *TDataSet::GetRow() const {
    return EndOfDataSet() ? nullptr : FRows[FIndex];
}

TDataHolder *TDataSet::Next() {
    TDataHolder *row = GetRow();
    MoveToNext();
    return row;
}

void TDataSet::DuplicateTo(TDataSet &ADataSet) const {
    TDataHolder::DuplicateTo(ADataSet);
}

TMethodParam *TDataSet::VerifyFilled() const {
    // A dataset without rows gives null even when its columns are never set.
    for (const auto &row : FRows)
        if (TMethodParam *param = row->VerifyFilled())
            return param;
    return nullptr;
}

QString TDataSet::AsXml(bool AIsValues, TSectionStyle AStyle) const {
    QString result =
        QStringLiteral("<dataset name=\"") + XmlEscapedName(FName) + QStringLiteral("\">");
    if (AIsValues) {
        // Each row is wrapped in a row element, in the order the rows were added.
        for (const auto &row : FRows)
            result += QStringLiteral("<row>") + row->AsXml(true, AStyle) + QStringLiteral("</row>");
    } else {
        result += TDataHolder::AsXml(false, AStyle);
    }
    return result + QStringLiteral("</dataset>");
}
