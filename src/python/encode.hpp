// The Python encoders of the two halves of a record stream. Each owns one output buffer that
// holds the result of its last encoding call; emptying it keeps its storage.
#pragma once

#include "src/bytes.hpp"
#include "src/python/support/classdef.hpp"
#include "src/python/support/object.hpp"

namespace tiq::py {

/// Writes the length prefix and the metadata block of one Metadata.
struct PyMetadataEncoder {
    ByteBuffer buffer;
};

/// Writes a batch of Mbp1Msg records back to back.
struct PyRecordEncoder {
    ByteBuffer buffer;
};

TIQ_PY_CLASS(PyMetadataEncoder);
TIQ_PY_CLASS(PyRecordEncoder);

}  // namespace tiq::py
