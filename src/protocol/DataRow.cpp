#include "protocol/DataRow.h"

TDataRow::TDataRow(const TDataSet &ADataSet)
    : FDataSet(ADataSet), FReceived(ADataSet.GetReceivedRows()), FRowCount(ADataSet.GetRowCount()) {
}

bool TDataRow::Next() {
    if (FRow < FRowCount)
        ++FRow;
    FAsked = 0;
    if (FRow >= FRowCount)
        return false;
    if (!FReceived)
        FHolder = FDataSet.GetRowList().Items(FRow);
    return true;
}

bool TDataRow::IsAbsent() const {
    return !FReceived && FHolder == nullptr;
}

std::optional<TNativeValue> TDataRow::Valued(const QString &AName) {
    const int index = IndexOf(AName);
    if (FReceived) {
        if (FReceived->IsNull(FRow, index))
            return std::nullopt;
        const TMethodParam &column = *FDataSet.GetParamList().Items(index);
        return TNativeValue(column.GetName(), column.GetType(), FReceived->Native(FRow, index));
    }
    const TMethodParam &param = *FHolder->GetParamList().Items(index);
    if (param.IsNull() || param.IsEmpty())
        return std::nullopt;
    return TNativeValue(param.GetName(), param.GetType(), param.AsNative());
}

const TDataHolder &TDataRow::Names() const {
    return FReceived ? static_cast<const TDataHolder &>(FDataSet) : *FHolder;
}

int TDataRow::IndexOf(const QString &AName) {
    if (FAsked < FAskedNames.size()) {
        // Received rows share the dataset's columns, so the very name asked for before (the
        // copy kept keeps its text from being freed and its place reused) needs no
        // comparison.
        const QString &asked = FAskedNames[FAsked];
        if (FReceived && AName.constData() == asked.constData() && AName.size() == asked.size())
            return FIndexes[FAsked++];
    }
    const TExList<TMethodParam> &params = Names().GetParamList();
    if (FAsked < FAskedNames.size()) {
        const int known = FIndexes[FAsked];
        if (known < params.Count() && params.Items(known)->GetName() == AName) {
            ++FAsked;
            return known;
        }
    }
    const int found = params.IndexOf(&Names().GetParam(AName));
    if (FAsked < FAskedNames.size()) {
        FIndexes[FAsked] = found;
        FAskedNames[FAsked] = AName;
    } else {
        FIndexes.push_back(found);
        FAskedNames.push_back(AName);
    }
    ++FAsked;
    return found;
}
