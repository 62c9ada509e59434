// Materials shared between renderers versus a renderer's own copy, shader
// values by name and by id, and the renderers and lights that carry them.

#include <gtest/gtest.h>

#include "engine/graphics/light.h"
#include "engine/graphics/renderers.h"
#include "engine/scene/scene_object.h"
#include "tests/support/scene_fixture.h"

using namespace Engine;

namespace {

// Checks who sees a change to a material or mesh: everyone who shares it, or one renderer alone.
// Drawn() puts a shared material on a fresh renderer; reading material() then swaps in a private
// copy, which sharedMaterial() returns from that moment on. Mesh filters follow the same pattern
// with mesh() and sharedMesh(). The remaining tests cover shader properties, whose names and ids
// lead to the same values, and the plain settings of renderers and lights.
class Materials : public TestSupport::SceneFixture {
  protected:
    template <class R>
    R* Drawn(const char* name, Material* shared) {
        auto* r = SceneObject::Create(name)->AddComponent<R>();
        r->setSharedMaterial(shared);
        return r;
    }
};

TEST_F(Materials, ReadingTheOwnMaterialCopiesItAndLeavesTheSharedOneAlone) {
    Material* shared = CreateAsset<Material>();
    shared->setName("Glass");
    shared->setColor(Color::red());
    shared->SetFloat("_Glow", 0.25f);
    auto* first = Drawn<MeshRenderer>("first", shared);
    auto* second = Drawn<MeshRenderer>("second", shared);

    // This read has a side effect: it makes the copy and puts it on the renderer. Code that only
    // wants to look at the material should call sharedMaterial().
    Material* own = first->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Glass (Instance)");
    EXPECT_EQ(own->color(), Color::red());  // the copy starts with the shared values
    EXPECT_FLOAT_EQ(own->GetFloat("_Glow"), 0.25f);
    EXPECT_EQ(first->sharedMaterial(), own);  // the renderer draws with its copy now
    EXPECT_EQ(first->material(), own);        // one copy, not one per read

    own->setColor(Color::blue());
    own->SetFloat("_Glow", 1);
    EXPECT_EQ(shared->color(), Color::red());
    EXPECT_FLOAT_EQ(shared->GetFloat("_Glow"), 0.25f);
    // The copy replaced the reference of the first renderer only, so the second still draws with
    // the shared asset.
    EXPECT_EQ(second->sharedMaterial(), shared);

    // Giving the renderer a shared material again drops the copy: the next
    // read copies afresh.
    first->setSharedMaterial(shared);
    Material* again = first->material();
    EXPECT_NE(again, own);
    // Red shows that the new copy was taken from the shared material; the blue written to the
    // dropped copy is gone.
    EXPECT_EQ(again->color(), Color::red());
}

TEST_F(Materials, AClonedRendererMakesItsOwnCopyInsteadOfSharingTheOriginals) {
    Material* shared = CreateAsset<Material>();
    shared->setName("Paint");
    auto* original = Drawn<MeshRenderer>("original", shared);
    Material* originalsOwn = original->material();
    // Painted before cloning, so that the clone can be seen to start from the original's own copy
    // and not from the asset.
    originalsOwn->setColor(Color::red());

    SceneObject* clone = SceneObject::Instantiate(original->sceneObject());
    auto* cloned = clone->GetComponent<MeshRenderer>();
    EXPECT_EQ(cloned->sharedMaterial(), originalsOwn);  // draws as the original did
    // The clone came with a reference to the original's copy but does not count it as its own, so
    // the first read copies once more. Otherwise painting the clone would repaint the original.
    Material* clonesOwn = cloned->material();
    EXPECT_NE(clonesOwn, originalsOwn);
    EXPECT_EQ(clonesOwn->color(), Color::red());
    clonesOwn->setColor(Color::blue());
    EXPECT_EQ(originalsOwn->color(), Color::red());
}

TEST_F(Materials, ARendererWithoutMaterialHasNoOwnMaterial) {
    auto* r = Drawn<SpriteRenderer>("bare", nullptr);
    // With nothing to copy, the read gives null instead of making an empty material.
    EXPECT_EQ(r->material(), nullptr);
}

TEST_F(Materials, PropertiesSetByIdReadBackByNameAndTheOtherWayRound) {
    Material* m = CreateAsset<Material>();
    const int tint = Shader::PropertyToID("_TintColor");
    // Ids may be kept by callers, so asking again for a name must give the same number, and
    // another name a different one.
    EXPECT_EQ(Shader::PropertyToID("_TintColor"), tint);
    EXPECT_NE(Shader::PropertyToID("_Cutoff"), tint);

    m->SetColor(tint, Color(0.1f, 0.2f, 0.3f, 0.4f));
    m->SetFloat(Shader::PropertyToID("_Cutoff"), 0.5f);
    m->SetInt(Shader::PropertyToID("_Frame"), 7);
    m->SetVector(Shader::PropertyToID("_Offset"), Vector4{1, 2, 3, 4});
    // Written through the id and read through the name, so both must resolve to one entry.
    EXPECT_EQ(m->GetColor("_TintColor"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FLOAT_EQ(m->GetFloat("_Cutoff"), 0.5f);
    EXPECT_EQ(m->GetInt("_Frame"), 7);
    EXPECT_EQ(m->GetVector("_Offset"), (Vector4{1, 2, 3, 4}));

    m->SetFloat("_Speed", 2);
    EXPECT_FLOAT_EQ(m->GetFloat(Shader::PropertyToID("_Speed")), 2);
    // The main colour is the "_Color" property.
    m->SetColor("_Color", Color::green());
    EXPECT_EQ(m->color(), Color::green());

    // Values never set read as zero; kinds do not mix.
    EXPECT_EQ(m->GetColor("_Missing"), Color(0, 0, 0, 0));
    EXPECT_EQ(m->GetInt("_Cutoff"), 0);
    EXPECT_FALSE(m->HasProperty("_Missing"));
    EXPECT_TRUE(m->HasProperty("_Frame"));
}

TEST_F(Materials, MeshFilterGivesItsObjectAnOwnMeshWithTheSharedColours) {
    Mesh* shared = CreateAsset<Mesh>();
    // Two vertices, to go with the two colours set next.
    shared->setVertexCount(2);
    shared->setColors({Color::red(), Color::green()});
    auto* a = SceneObject::Create("a")->AddComponent<MeshFilter>();
    auto* b = SceneObject::Create("b")->AddComponent<MeshFilter>();
    a->setSharedMesh(shared);
    b->setSharedMesh(shared);

    Mesh* own = a->mesh();
    ASSERT_NE(own, shared);
    // As with materials, only the first read copies; later ones return the same mesh.
    EXPECT_EQ(a->mesh(), own);
    own->setColors({Color::blue(), Color::blue()});
    EXPECT_EQ(shared->colors()[0], Color::red());
    EXPECT_EQ(b->sharedMesh(), shared);
    // The filter's shared mesh is now its own copy, so the blue shows here while the asset and the
    // other filter keep red and green.
    EXPECT_EQ(a->sharedMesh()->colors()[1], Color::blue());
}

TEST_F(Materials, RenderersAndLightsKeepTheirSettings) {
    auto* sprite = SceneObject::Create("s")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(sprite->color(), Color::white());
    EXPECT_TRUE(sprite->enabled());
    sprite->setEnabled(false);
    sprite->setColor(Color(1, 0, 0, 0.5f));
    EXPECT_FALSE(sprite->enabled());
    EXPECT_EQ(sprite->color(), Color(1, 0, 0, 0.5f));
    // A sprite renderer is a renderer to code that looks one up.
    EXPECT_EQ(sprite->sceneObject()->GetComponent<Renderer>(), sprite);

    auto* light = SceneObject::Create("l")->AddComponent<Light>();
    EXPECT_EQ(light->color(), Color::white());
    light->setColor(Color::yellow());
    light->setIntensity(2.5f);
    EXPECT_EQ(light->color(), Color::yellow());
    EXPECT_FLOAT_EQ(light->intensity(), 2.5f);
}

}  // namespace
