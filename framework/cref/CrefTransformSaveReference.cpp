/*
 * Converts a transform's pose to and from its save record. FillReference copies the pose into
 * plain floats, ToClassRecord gives them their member names and Serialize turns the result into
 * bytes; FromDocument goes the other way. Both directions use the same member names, so a name
 * changed in one must change in the other, and files saved under the old name would no longer
 * match.
 */
#include "framework/cref/CrefTransformSaveReference.h"

#include "platform/nrbf/Writer.h"

using namespace Platform::Nrbf;

namespace Nolvo::Cref {

// Overwrites the ten pose numbers and leaves ID alone; the caller sets that before Serialize.
void CrefTransformSaveReference::FillReference(const Platform::Transform& transform) {
    const glm::vec3 position = transform.Position();
    const glm::quat rotation = transform.Rotation();
    const glm::vec3 scale = transform.LocalScale();
    posX = position.x;
    posY = position.y;
    posZ = position.z;
    rotX = rotation.x;
    rotY = rotation.y;
    rotZ = rotation.z;
    rotW = rotation.w;
    scaleX = scale.x;
    scaleY = scale.y;
    scaleZ = scale.z;
}

ClassRecord CrefTransformSaveReference::ToClassRecord() const {
    return MakeRecord(ClassName, {
                                     {"posX", Primitive(posX)},
                                     {"posY", Primitive(posY)},
                                     {"posZ", Primitive(posZ)},
                                     {"rotX", Primitive(rotX)},
                                     {"rotY", Primitive(rotY)},
                                     {"rotZ", Primitive(rotZ)},
                                     {"rotW", Primitive(rotW)},
                                     {"scaleX", Primitive(scaleX)},
                                     {"scaleY", Primitive(scaleY)},
                                     {"scaleZ", Primitive(scaleZ)},
                                 });
}

std::vector<std::uint8_t> CrefTransformSaveReference::Serialize() const { return Writer::Write(ToClassRecord()); }

std::optional<CrefTransformSaveReference> CrefTransformSaveReference::FromDocument(const Document& document) {
    const ClassObject* root = RecordRoot(document, ClassName);
    // Without a root record the result is empty rather than a pose of zeros, so the caller can
    // leave its transform where it is.
    if (!root) {
        return std::nullopt;
    }
    CrefTransformSaveReference record;
    record.posX = ReadFloat(*root, "posX");
    record.posY = ReadFloat(*root, "posY");
    record.posZ = ReadFloat(*root, "posZ");
    record.rotX = ReadFloat(*root, "rotX");
    record.rotY = ReadFloat(*root, "rotY");
    record.rotZ = ReadFloat(*root, "rotZ");
    record.rotW = ReadFloat(*root, "rotW");
    record.scaleX = ReadFloat(*root, "scaleX");
    record.scaleY = ReadFloat(*root, "scaleY");
    record.scaleZ = ReadFloat(*root, "scaleZ");
    record.ReadId(*root);
    return record;
}

}  // namespace Nolvo::Cref
