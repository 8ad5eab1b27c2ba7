// PyMetadataEncoder and PyRecordEncoder. An encoding call takes exclusive access, converts its
// argument (a failure leaves the buffer as it was), then empties the buffer and writes into it.
#include "src/python/encode.hpp"

#include <string>
#include <vector>

#include "src/encode.hpp"
#include "src/python/metadata.hpp"
#include "src/python/records.hpp"
#include "src/python/support/define.hpp"
#include "src/python/support/errors.hpp"

namespace tiq::py {

namespace {

// Both encoder classes take this text as their class docstring.
constexpr const char* kEncoderDoc = "Python-facing wrapper for RecordEncoder";

PyMetadataEncoder make_metadata_encoder() { return {}; }
PyRecordEncoder make_record_encoder() { return {}; }

// The argument is converted into a local Metadata before the buffer is touched, so a bad argument
// raises and leaves the previous encoding in place. The buffer is emptied before encoding, so a
// failed encoding raises OSError and no longer holds the previous result.
PyObject* encode_metadata(PyMetadataEncoder& self, PyObject* arg) {
    Metadata metadata;
    if (!convert_arg(arg, metadata, "metadata")) return nullptr;
    self.buffer.clear();
    auto written = MetadataEncoder(self.buffer).encode_metadata(metadata);
    if (!written) {
        raise_plain_os_error("Failed to encode record: " + written.error().text);
        return nullptr;
    }
    Py_RETURN_NONE;
}

// Every record is converted into the local vector before the buffer is emptied, so a conversion
// failure on any item, even the last, keeps the previous encoding.
PyObject* encode_records(PyRecordEncoder& self, PyObject* arg) {
    std::vector<Mbp1Msg> records;  // iterated, each item copied whole, before anything is written
    if (!convert_arg(arg, records, "records")) return nullptr;
    self.buffer.clear();
    RecordEncoder(self.buffer).encode_records(records);
    Py_RETURN_NONE;
}

// Shared by both encoders through the template. It returns the buffer as the last successful or
// failed encoding call left it.
template <class Encoder>
PyObject* get_encoded_data(const Encoder& self) {
    return to_py(BytesView{self.buffer});
}

}  // namespace

// The definition is built on the first call and returned by reference on each later call.
ClassDef& PyClass<PyMetadataEncoder>::class_def() {
    static ClassDef def = ClassDef::of<PyMetadataEncoder>({
        .name = "PyMetadataEncoder",
        .doc = kEncoderDoc,
        .ctor = constructor<"()", make_metadata_encoder>(),
        .methods = {method<"encode_metadata($self, metadata)", encode_metadata>(),
                    method<"get_encoded_data($self)", get_encoded_data<PyMetadataEncoder>,
                           "Retrieve the encoded data as bytes">()},
    });
    return def;
}

// It is built once like the metadata encoder's definition, with a different constructor and
// encoding method.
ClassDef& PyClass<PyRecordEncoder>::class_def() {
    static ClassDef def = ClassDef::of<PyRecordEncoder>({
        .name = "PyRecordEncoder",
        .doc = kEncoderDoc,
        .ctor = constructor<"()", make_record_encoder>(),
        .methods =
            {method<"encode_records($self, records)", encode_records, "Encodes multiple records">(),
             method<"get_encoded_data($self)", get_encoded_data<PyRecordEncoder>,
                    "Retrieve the encoded data as bytes">()},
    });
    return def;
}

}  // namespace tiq::py
