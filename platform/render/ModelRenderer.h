#pragma once

#include "platform/render/Model.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace Platform {

template <class T>
class TypeBuilder;

// Draws a model at its scene object while enabled.
class ModelRenderer final : public Behaviour {
public:
    Model* GetModel() const { return _model.Get(); }
    void SetModel(Model* model) { _model = model; }
    bool CastsShadows() const { return _castShadows; }

    static void Describe(TypeBuilder<ModelRenderer>& type);

private:
    Handle<Model> _model;
    bool _castShadows = true;
};

}  // namespace Platform
