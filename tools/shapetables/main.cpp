// quelt_shapetables RECIPES OUT.cpp
// Builds the sixteen vector shape meshes from their recipes (data/shapes/)
// and writes them as the static tables the game compiles in.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Turns a text recipe into C++ source holding one triangle list per shape. A "shape" line selects
// the current list, and the piece lines after it append triangles to that list through the
// generators, which share Polar and AddTriangle. Nothing is written until the whole recipe has
// parsed and each shape has geometry, so a bad recipe leaves the old output file untouched. Angles
// are in degrees throughout.
constexpr int k_ShapeCount = 16;
constexpr double k_Pi = 3.14159265358979323846;

struct Point {
  double x, y;
};

Point Polar(double radius, double degrees) {
  double a = degrees * k_Pi / 180.0;
  return {radius * std::cos(a), radius * std::sin(a)};
}

// Appends exactly six doubles, x and y for each corner; the writer in main relies on this when it
// steps through a list by six.
void AddTriangle(std::vector<double>& out, Point a, Point b, Point c) {
  for (Point p : {a, b, c}) {
    // Snap the last digits so that axis points come out exact.
    out.push_back(std::round(p.x * 1e6) / 1e6);
    out.push_back(std::round(p.y * 1e6) / 1e6);
  }
}

// Two triangles a segment: outer edge first, then the inner.
void Ring(std::vector<double>& out, double inner, double outer, int segments, double start, double step) {
  // A step of 0 asks for a full circle: 8 segments give 45 degrees each. Any other step draws an
  // arc, so 6 segments of 10 degrees from 0 end at 60.
  if (step == 0.0) step = 360.0 / segments;
  for (int i = 0; i < segments; ++i) {
    double a0 = start + step * i, a1 = a0 + step;
    AddTriangle(out, Polar(outer, a0), Polar(outer, a1), Polar(inner, a1));
    AddTriangle(out, Polar(outer, a0), Polar(inner, a1), Polar(inner, a0));
  }
}

// halfWidth is an angle, so a tick's sides run along radii and it widens outward. With count 4 and
// start 45 the ticks are centred on 45, 135, 225 and 315 degrees.
void Ticks(std::vector<double>& out, double inner, double outer, int count, double halfWidth, double start) {
  for (int i = 0; i < count; ++i) {
    double a = start + 360.0 * i / count;
    Point p0 = Polar(inner, a - halfWidth), p1 = Polar(outer, a - halfWidth);
    Point p2 = Polar(outer, a + halfWidth), p3 = Polar(inner, a + halfWidth);
    AddTriangle(out, p0, p1, p2);
    AddTriangle(out, p0, p2, p3);
  }
}

// The base lies on the inner radius and the tip on the outer, so an outer value smaller than the
// inner makes the darts point to the centre.
void Darts(std::vector<double>& out, double inner, double outer, int count, double halfWidth, double start) {
  for (int i = 0; i < count; ++i) {
    double a = start + 360.0 * i / count;
    AddTriangle(out, Polar(inner, a - halfWidth), Polar(outer, a), Polar(inner, a + halfWidth));
  }
}

void Disc(std::vector<double>& out, double radius, int segments, double start) {
  for (int i = 0; i < segments; ++i) {
    // a1 uses the same expression as the next segment's a0, so neighbouring triangles share
    // identical rim points.
    double a0 = start + 360.0 * i / segments, a1 = start + 360.0 * (i + 1) / segments;
    AddTriangle(out, Point{0, 0}, Polar(radius, a0), Polar(radius, a1));
  }
}

[[noreturn]] void Fail(const char* path, int line, const char* what) {
  fprintf(stderr, "quelt_shapetables: %s:%d: %s\n", path, line, what);
  exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: quelt_shapetables RECIPES OUT.cpp\n");
    return 2;
  }
  FILE* in = fopen(argv[1], "r");
  if (!in) {
    fprintf(stderr, "quelt_shapetables: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<double> shapes[k_ShapeCount];
  bool seen[k_ShapeCount] = {};
  int current = -1, lineNumber = 0;
  char line[512];
  while (fgets(line, sizeof line, in)) {
    ++lineNumber;
    // Cutting at the hash first lets comment-only lines fall out below as blank ones.
    if (char* hash = strchr(line, '#')) *hash = 0;
    char word[32];
    if (sscanf(line, "%31s", word) != 1) continue;
    double a = 0, b = 0, d = 0, e = 0;
    int n = 0;
    char tail[8];
    if (!strcmp(word, "shape")) {
      // tail catches anything after the last expected field: "shape 3" converts one item, "shape 3
      // x" two, and the second is refused. The piece lines use the same trick.
      if (sscanf(line, "%*s %d %7s", &n, tail) != 1) Fail(argv[1], lineNumber, "expected: shape N");
      if (n < 0 || n >= k_ShapeCount || seen[n]) Fail(argv[1], lineNumber, "shape number out of range or repeated");
      current = n;
      seen[n] = true;
      continue;
    }
    if (current < 0) Fail(argv[1], lineNumber, "a piece before the first shape line");
    std::vector<double>& out = shapes[current];
    if (!strcmp(word, "ring")) {
      if (sscanf(line, "%*s %lf %lf %d %lf %lf %7s", &a, &b, &n, &d, &e, tail) != 5 || n <= 0)
        Fail(argv[1], lineNumber, "expected: ring INNER OUTER SEGMENTS START STEP");
      Ring(out, a, b, n, d, e);
    } else if (!strcmp(word, "ticks") || !strcmp(word, "darts")) {
      if (sscanf(line, "%*s %lf %lf %d %lf %lf %7s", &a, &b, &n, &d, &e, tail) != 5 || n <= 0)
        Fail(argv[1], lineNumber, "expected: ticks|darts INNER OUTER COUNT HALFWIDTH START");
      if (word[0] == 't') Ticks(out, a, b, n, d, e);
      else Darts(out, a, b, n, d, e);
    } else if (!strcmp(word, "disc")) {
      if (sscanf(line, "%*s %lf %d %lf %7s", &a, &n, &d, tail) != 3 || n <= 0)
        Fail(argv[1], lineNumber, "expected: disc RADIUS SEGMENTS START");
      Disc(out, a, n, d);
    } else {
      Fail(argv[1], lineNumber, "unknown piece");
    }
  }
  fclose(in);
  // An empty list would also produce an array with no elements, which C++ does not allow. The line
  // reported is the last one read.
  for (int s = 0; s < k_ShapeCount; ++s)
    if (!seen[s] || shapes[s].empty()) Fail(argv[1], lineNumber, "every shape 0..15 needs at least one piece");

  std::string text =
      "// Written by quelt_shapetables from data/shapes/shapes.txt: the vector shape meshes.\n"
      "#include \"game/foundation/shapes.h\"\n\n";
  char buf[96];
  for (int s = 0; s < k_ShapeCount; ++s) {
    snprintf(buf, sizeof buf, "static const float s_Shape%d[] = {\n", s);
    text += buf;
    const std::vector<double>& v = shapes[s];
    for (size_t i = 0; i < v.size(); i += 6) {
      text += " ";
      for (size_t k = 0; k < 6; ++k) {
        snprintf(buf, sizeof buf, " %.6ff,", v[i + k]);
        text += buf;
      }
      text += "\n";
    }
    text += "};\n";
  }
  text += "\nconst ShapeTable g_ShapeTables[SHAPE_COUNT] = {\n";
  for (int s = 0; s < k_ShapeCount; ++s) {
    // Six floats make a triangle, so the table stores a triangle count: a ring of 8 segments has
    // 96 values and is listed as 16.
    snprintf(buf, sizeof buf, "    {s_Shape%d, %d},\n", s, (int)(shapes[s].size() / 6));
    text += buf;
  }
  text += "};\n";
  FILE* out = fopen(argv[2], "wb");
  // fclose is checked as well because buffered data may only reach the disk, and fail, at that
  // point.
  if (!out || fwrite(text.data(), 1, text.size(), out) != text.size() || fclose(out) != 0) {
    fprintf(stderr, "quelt_shapetables: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
