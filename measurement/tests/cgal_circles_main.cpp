// cgal-circles: the comparison peer of evaluate-points in its benchmark.
// Reads the same input ("u v" or "x y z" per line, the first two values
// taken), computes the smallest enclosing circle (Min_circle_2) and the
// Delaunay triangulation of the points (EPICK kernel), and prints the
// enclosing circle and the largest empty circle whose centre lies in it.
// Built only where CGAL is installed; nothing else links it.
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Min_circle_2.h>
#include <CGAL/Min_circle_2_traits_2.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = Kernel::Point_2;
using MinCircle = CGAL::Min_circle_2<CGAL::Min_circle_2_traits_2<Kernel>>;
using Delaunay = CGAL::Delaunay_triangulation_2<Kernel>;

int main()
{
    std::ios::sync_with_stdio(false);
    std::vector<Point> points;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        double u = 0, v = 0;
        if (in >> u >> v)
            points.emplace_back(u, v);
    }
    if (points.size() < 3) {
        std::fprintf(stderr, "fewer than three points\n");
        return 1;
    }
    const MinCircle enclosing(points.begin(), points.end(), true);
    const auto& circle = enclosing.circle();
    const Delaunay triangulation(points.begin(), points.end());
    double best = 0;
    Point bestCentre = circle.center();
    for (auto f = triangulation.finite_faces_begin(); f != triangulation.finite_faces_end(); ++f) {
        const Point c = triangulation.circumcenter(f);
        if (circle.has_on_unbounded_side(c))
            continue;
        const double r2 = CGAL::to_double(CGAL::squared_distance(c, f->vertex(0)->point()));
        if (r2 > best) {
            best = r2;
            bestCentre = c;
        }
    }
    std::printf("points %zu\nenveloping %.9g %.9g %.9g\nempty %.9g %.9g %.9g\n", points.size(),
                2 * std::sqrt(CGAL::to_double(circle.squared_radius())), CGAL::to_double(circle.center().x()),
                CGAL::to_double(circle.center().y()), 2 * std::sqrt(best), CGAL::to_double(bestCentre.x()),
                CGAL::to_double(bestCentre.y()));
    return 0;
}
