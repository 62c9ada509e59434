#pragma once
// The scene serialiser's callback contract: an object that implements it is
// told just before its marked fields are read for saving, and just after
// loaded values have been written into them.

namespace Tavrix {

class ISerializationCallbackReceiver {
public:
    virtual ~ISerializationCallbackReceiver() = default;
    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;
};

}  // namespace Tavrix
