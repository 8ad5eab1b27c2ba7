// The structural text forms of the records, their header and their level, from their field
// tables.
#include "records.hpp"

#include "structural.hpp"

namespace tiq {

template <ByteImage T>
void append_structural(std::string& out, const T& v) {
    StructuralWriter writer(out, FieldTable<T>::name);
    for_each_field<T>([&](auto i) {
        constexpr auto f = kField<T, decltype(i)::value>;
        writer.field(f.name, v.*f.ptr);
    });
    writer.finish();
}

template void append_structural(std::string&, const RecordHeader&);
template void append_structural(std::string&, const BidAskPair&);
template void append_structural(std::string&, const Mbp1Msg&);
template void append_structural(std::string&, const TradeMsg&);
template void append_structural(std::string&, const BboMsg&);
template void append_structural(std::string&, const OhlcvMsg&);

}  // namespace tiq
