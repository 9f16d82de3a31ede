#include "protocol/DataSet.h"

#include "protocol/XmlText.h"

#include <limits>

TDataSet::TDataSet(const QString &AName) : FName(AName) {}

std::unique_ptr<TDataSet> TDataSet::CreateDataSet(const QString &AName) {
    return std::make_unique<TDataSet>(AName);
}

TDataHolder &TDataSet::AddRow() {
    MakeRowHolders();
    auto row = std::make_unique<TDataHolder>();
    TDataHolder::DuplicateTo(*row);
    TDataHolder &result = *row;
    FRows.Add(std::move(row));
    return result;
}

int TDataSet::GetRowCount() const {
    return FReceived ? FReceived->RowCount() : FRows.Count();
}

const TExList<TDataHolder> &TDataSet::GetRowList() const {
    MakeRowHolders();
    return FRows;
}

void TDataSet::SetReceivedRows(std::unique_ptr<TReceivedRows> ARows) {
    Assert(ARows != nullptr && ARows->ColumnCount() == GetParamList().Count() && FRows.IsEmpty() &&
               !FReceived,
           QStringLiteral("Received rows for dataset '%1' do not fit").arg(FName));
    FReceived = std::move(ARows);
}

void TDataSet::MakeRowHolders() const {
    if (!FReceived)
        return;
    const std::unique_ptr<TReceivedRows> received = std::move(FReceived);
    for (int row = 0; row < received->RowCount(); ++row) {
        auto holder = std::make_unique<TDataHolder>();
        TDataHolder::DuplicateTo(*holder);
        for (int column = 0; column < received->ColumnCount(); ++column) {
            TMethodParam &param = *holder->GetParamList().Items(column);
            if (received->IsNull(row, column))
                param.SetNull();
            else
                param.SetNative(received->Native(row, column).toString());
        }
        FRows.Add(std::move(holder));
    }
}

void TDataSet::MoveToFirst() {
    MakeRowHolders();
    FIndex = FRows.IsEmpty() ? -1 : 0;
}

void TDataSet::MoveToNext() {
    if (FIndex < std::numeric_limits<int>::max())
        ++FIndex;
}

bool TDataSet::EndOfDataSet() const {
    MakeRowHolders();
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
    MakeRowHolders();
    for (const auto &row : FRows)
        if (TMethodParam *param = row->VerifyFilled())
            return param;
    return nullptr;
}

QString TDataSet::AsXml(bool AIsValues, TSectionStyle AStyle) const {
    QString result =
        QStringLiteral("<dataset name=\"") + XmlEscapedName(FName) + QStringLiteral("\">");
    if (AIsValues) {
        for (const auto &row : GetRowList())
            result += QStringLiteral("<row>") + row->AsXml(true, AStyle) + QStringLiteral("</row>");
    } else {
        result += TDataHolder::AsXml(false, AStyle);
    }
    return result + QStringLiteral("</dataset>");
}
