/*
 * Checks the generated meshes for the properties drawing relies on: valid indices, normals that
 * agree with the winding, outward faces, upright texture coordinates and exact sizes. Two small
 * helpers turn a triangle number into corners and a face direction, and a shared check walks the
 * triangles of a mesh with them. The table test feeds the primitives through that check, and the
 * mirror test reuses it on an appended mesh. The remaining tests pin single facts with numbers
 * that can be worked out by hand from a unit box.
 */
#include "engine/render/mesh_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

namespace engine {
namespace {

// Three indices in a row make one triangle, so t counts triangles and k is 0, 1 or 2. Nothing is
// range-checked, so validate the mesh first.
glm::vec3 Corner(const MeshData& m, size_t t, int k) { return m.positions[m.indices[t * 3 + static_cast<size_t>(k)]]; }

// Not normalised: the direction is the triangle's front and the length twice its area, so a
// triangle without area gives zero.
glm::vec3 FaceCross(const MeshData& m, size_t t) {
  return glm::cross(Corner(m, t, 1) - Corner(m, t, 0), Corner(m, t, 2) - Corner(m, t, 0));
}

// Every triangle's front (by the documented winding) faces where its vertex
// normals point, and for a convex shape around the origin also outward.
void ExpectFrontFacesOutward(const MeshData& m, bool convexAroundOrigin) {
  for (size_t t = 0; t < m.TriangleCount(); ++t) {
    const glm::vec3 face = FaceCross(m, t);
    // Smooth shapes have a different normal at each corner, so the sum stands for the whole
    // triangle.
    const glm::vec3 normals =
        m.normals[m.indices[t * 3]] + m.normals[m.indices[t * 3 + 1]] + m.normals[m.indices[t * 3 + 2]];
    // Strictly greater, so a triangle without area fails too. A failure leaves only this helper,
    // and the caller carries on with its next case.
    ASSERT_GT(glm::dot(face, normals), 0.0f) << "triangle " << t << " faces against its normals";
    if (convexAroundOrigin) {
      const glm::vec3 centroid = (Corner(m, t, 0) + Corner(m, t, 1) + Corner(m, t, 2)) / 3.0f;
      ASSERT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << t << " faces inward";
    }
  }
}

struct PrimitiveCase {
  std::string name;
  std::function<MeshData()> make;
  // True only for a convex shape with the origin inside; otherwise a correct face may point toward
  // the origin, as on the inner side of a torus.
  bool convex;
};

TEST(MeshBuilder, EveryPrimitiveIsWellFormedAndFacesOutward) {
  const LathePoint vase[] = {{0.0f, -0.5f}, {0.3f, -0.5f}, {0.4f, 0.0f}, {0.2f, 0.5f}, {0.0f, 0.5f}};
  const std::vector<PrimitiveCase> cases = {
      {"box",
       [] {
         return MakeBox({1.0f, 2.0f, 3.0f});
       },
       true},
      {"bevel box",
       [] {
         return MakeBevelBox({1.0f, 1.0f, 1.0f}, 0.1f);
       },
       true},
      {"bevel box, bevel too deep",
       [] {
         // The bevel is deeper than half of the 0.2 side, and the result still has to be a valid,
         // outward-facing mesh.
         return MakeBevelBox({1.0f, 0.2f, 1.0f}, 0.5f);
       },
       true},
      {"plane",
       [] {
         return MakePlane({4.0f, 2.0f}, 3, 2);
       },
       false},
      {"cylinder", [] { return MakeCylinder(0.5f, 1.0f, 12); }, true},
      {"cone", [] { return MakeCone(0.5f, 1.0f, 7); }, true},
      {"sphere", [] { return MakeSphere(0.5f, 10, 6); }, true},
      {"torus", [] { return MakeTorus(1.0f, 0.2f, 16, 8); }, false},
      {"half torus", [] { return MakeTorus(1.0f, 0.2f, 8, 6, 180.0f); }, false},
      {"lathe", [&] { return MakeLathe(vase, 9); }, false},
      {"flattened sphere", [] { return Flattened(MakeSphere(0.5f, 8, 5)); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshData m = c.make();
    ASSERT_FALSE(m.Empty());
    // Validate returns an empty string for a sound mesh. It has to pass before the facing check,
    // which follows the indices unchecked.
    ASSERT_EQ(m.Validate(), "");
    ExpectFrontFacesOutward(m, c.convex);
  }
}

TEST(MeshBuilder, BoxFrontFaceRunsClockwiseSeenFromInFront) {
  const MeshData box = MakeBox({1.0f, 1.0f, 1.0f});
  // Six faces with four corners each: corners are not shared between faces, because each face
  // needs its own normal.
  EXPECT_EQ(box.VertexCount(), 24u);
  EXPECT_EQ(box.TriangleCount(), 12u);
  int seen = 0;
  for (size_t t = 0; t < box.TriangleCount(); ++t) {
    if (box.normals[box.indices[t * 3]] != glm::vec3(0.0f, 0.0f, 1.0f)) continue;
    ++seen;
    // A viewer at +Z looking back toward -Z has -X on the right and +Y up.
    auto screen = [&](int k) { return glm::vec2(-Corner(box, t, k).x, Corner(box, t, k).y); };
    const glm::vec2 a = screen(0), b = screen(1), c = screen(2);
    // Twice the signed area with y up, negative when clockwise. For example (0,0), (0,1), (1,1)
    // gives 0 * 1 - 1 * 1 = -1.
    const float signedArea = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    EXPECT_LT(signedArea, 0.0f) << "counter-clockwise front triangle " << t;
  }
  // Two triangles make the face; the count also keeps the test from passing when no normal
  // matched.
  EXPECT_EQ(seen, 2);
}

TEST(MeshBuilder, BoxFacesMapTheTextureUprightFromTopLeft) {
  const MeshData box = MakeBox({2.0f, 2.0f, 2.0f});
  // On the front (+Z) face the top-left corner as seen from in front is (+1, +1, +1).
  bool found = false;
  for (size_t i = 0; i < box.VertexCount(); ++i) {
    if (box.normals[i] == glm::vec3(0, 0, 1) && box.positions[i] == glm::vec3(1, 1, 1)) {
      EXPECT_EQ(box.uvs[i], glm::vec2(0.0f, 0.0f));
      found = true;
    }
  }
  EXPECT_TRUE(found);
}

TEST(MeshBuilder, BevelBoxKeepsItsSizeAndCutsItsCorners) {
  const MeshData box = MakeBevelBox({1.0f, 1.0f, 1.0f}, 0.1f);
  const MeshBounds bounds = ComputeBounds(box);
  EXPECT_EQ(bounds.min, glm::vec3(-0.5f));
  EXPECT_EQ(bounds.max, glm::vec3(0.5f));
  // 6 faces, 12 edges of two triangles each and 8 corner triangles.
  EXPECT_EQ(box.TriangleCount(), 6u * 2 + 12u * 2 + 8u);
  // A sharp corner would lie 0.866 from the centre and the limit is about 0.816; a cut one such as
  // (0.5, 0.4, 0.4) lies at about 0.755.
  for (const glm::vec3& p : box.positions) EXPECT_LT(glm::length(p), glm::length(glm::vec3(0.5f)) - 0.05f);
}

TEST(MeshBuilder, AppendingThroughAMirrorKeepsFrontFacesOutward) {
  MeshData mesh;
  // One negative scale axis turns the winding around, so the triangles have to be reversed while
  // appending to keep their fronts outward. The second mesh does the same along another axis, with
  // a stretch.
  AppendMesh(mesh, MakeCone(0.5f, 1.0f, 8), glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f}));
  AppendMesh(mesh, MakeBox({1.0f, 1.0f, 1.0f}), glm::scale(glm::mat4(1.0f), {1.0f, -2.0f, 1.0f}));
  ASSERT_EQ(mesh.Validate(), "");
  ExpectFrontFacesOutward(mesh, true);
  EXPECT_EQ(mesh.TriangleCount(), MakeCone(0.5f, 1.0f, 8).TriangleCount() + 12);
}

TEST(MeshBuilder, GradientPaintsFromLowestToHighest) {
  MeshData box = MakeBox({1.0f, 1.0f, 1.0f});
  PaintGradientY(box, {0, 0, 0, 1}, {1, 1, 1, 1});
  for (size_t i = 0; i < box.VertexCount(); ++i) {
    // The box spans -0.5 to 0.5 in height, so y + 0.5 is the blend: 0 at the bottom, 1 at the top.
    EXPECT_FLOAT_EQ(box.colors[i].x, box.positions[i].y + 0.5f);
  }
}

TEST(MeshData, ValidateNamesTheFirstFault) {
  MeshData m = MakeBox({1.0f, 1.0f, 1.0f});
  // A box has 24 vertices, so 99 points past the end. The box is rebuilt before each further
  // fault, so that only one is present at a time.
  m.indices[5] = 99;
  EXPECT_NE(m.Validate().find("index 5"), std::string::npos);
  m = MakeBox({1.0f, 1.0f, 1.0f});
  m.normals[3] = glm::vec3(0.0f, 2.0f, 0.0f);
  EXPECT_NE(m.Validate().find("normal 3"), std::string::npos);
  m = MakeBox({1.0f, 1.0f, 1.0f});
  m.uvs.pop_back();
  EXPECT_NE(m.Validate().find("differ in size"), std::string::npos);
  EXPECT_EQ(MakeBox({1, 1, 1}).Uint16Indices().size(), 36u);
}

TEST(MeshData, FlatShadedOnlyWhereEveryFaceHasOneNormal) {
  // Flat ones are lit at their corners at every quality; a round one would lose its shading.
  EXPECT_TRUE(MakeBox({1, 1, 1}).FlatShaded());
  EXPECT_TRUE(MakeBevelBox({1, 1, 1}, 0.1f).FlatShaded());
  EXPECT_TRUE(MakePlane({2, 2}, 3, 3).FlatShaded());
  EXPECT_FALSE(MakeSphere(1.0f, 12, 8).FlatShaded());
  EXPECT_FALSE(MakeCylinder(0.4f, 0.1f, 12).FlatShaded());
  MeshData bent = MakeBox({1, 1, 1});
  // Tilting the normal of one corner is enough to make its face disagree with itself.
  bent.normals[bent.indices[1]] = glm::normalize(glm::vec3(1, 1, 0));
  EXPECT_FALSE(bent.FlatShaded());
}

}  // namespace
}  // namespace engine
