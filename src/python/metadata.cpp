// Metadata: the description of a record stream, its attributes and constructor derived from its
// field table, turned into the length-prefixed metadata block and read back from one.
#include "src/python/metadata.hpp"

#include "src/decode.hpp"
#include "src/encode.hpp"
#include "src/python/enums.hpp"
#include "src/python/support/define.hpp"
#include "src/python/support/errors.hpp"
#include "src/python/symbols.hpp"

namespace tiq::py {

namespace {

/// The length prefix and the metadata block as bytes.
PyObject* encode(const Metadata& m) {
    ByteBuffer out;
    auto written = MetadataEncoder(out).encode_metadata(m);
    if (!written) {
        raise_io_error(written.error());
        return nullptr;
    }
    return to_py(BytesView{out});
}

/// Reads the metadata half at the start of `data`; what follows the block is ignored.
PyObject* decode(PyTypeObject*, BytesView data) {
    ByteReader reader(data.bytes);
    auto metadata = MetadataDecoder(reader).decode();
    if (!metadata) {
        raise_io_error(metadata.error());
        return nullptr;
    }
    return wrap(std::move(metadata).value());
}

std::string structural(const Metadata& m) { return m.structural(); }

}  // namespace

ClassDef& PyClass<Metadata>::class_def() {
    static ClassDef def = ClassDef::of<Metadata>({
        .name = FieldTable<Metadata>::name,
        .has_dict = true,
        .ctor = field_constructor<TableForms<Metadata>::params>(),
        .methods = {method<"encode($self)", encode>(), method<"__bytes__($self)", encode>(),
                    method<"decode($cls, data)", decode>()},
        .getset = getset_of(TableForms<Metadata>::attributes),
        .slots = {text_slot<Py_tp_str, structural>()},
    });
    return def;
}

}  // namespace tiq::py
