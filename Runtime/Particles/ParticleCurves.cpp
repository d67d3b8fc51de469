#include "Runtime/Particles/ParticleCurves.h"

#include <cmath>
#include <limits>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// x (d + x (c + x (b + x a))) on integrated coefficients.
float EvalIntegrated(const float c[4], float x) { return x * (c[3] + x * (c[2] + x * (c[1] + x * c[0]))); }
// x^2 (d + x (c + x (b + x a))) on double-integrated coefficients.
float EvalDoubleIntegrated(const float c[4], float x) { return x * x * (c[3] + x * (c[2] + x * (c[1] + x * c[0]))); }

void IntegratePiece(float c[4]) {
    c[0] /= 4.0f;
    c[1] /= 3.0f;
    c[2] /= 2.0f;
}
void DoubleIntegratePiece(float c[4]) {
    c[0] /= 20.0f;
    c[1] /= 12.0f;
    c[2] /= 6.0f;
    c[3] /= 2.0f;
}

// Roots of the unintegrated cubic of an integrated piece, inside [start, end).
template <class Eval>
void IncludeIntegratedExtremes(const float c[4], float start, float end, MinMaxPair& range, Eval evaluate) {
    float roots[3];
    const int n = SolveCubic(4.0f * c[0], 3.0f * c[1], 2.0f * c[2], c[3], roots);
    for (int i = 0; i < n; ++i) {
        const float t = roots[i] + start;
        if (t >= start && t < end) range.Include(evaluate(t));
    }
    range.Include(evaluate(end));
}

}  // namespace

void SegmentCubic(const Keyframe& p, const Keyframe& q, float coefficients[4]) {
    if (p.outSlope == kInf || q.inSlope == kInf) {
        coefficients[0] = coefficients[1] = coefficients[2] = 0.0f;
        coefficients[3] = p.value;
        return;
    }
    float dx = q.time - p.time;
    if (dx < 0.0001f) dx = 0.0001f;
    const float dy = q.value - p.value;
    const float m0 = p.outSlope;
    const float m1 = q.inSlope;
    const float dx2 = dx * dx;
    coefficients[0] = (m0 + m1) / dx2 - 2.0f * dy / (dx2 * dx);
    coefficients[1] = 3.0f * dy / dx2 - (2.0f * m0 + m1) / dx;
    coefficients[2] = m0;
    coefficients[3] = p.value;
}

bool TwoPieceCubic::IsCurveCompatible(const AnimationCurve& curve) {
    const int n = curve.GetKeyCount();
    if (n <= 1) return true;
    if (n > 3) return false;
    return std::fabs(curve.GetKey(0).time) < 0.0001f && std::fabs(curve.GetKey(n - 1).time - 1.0f) < 0.0001f;
}

bool TwoPieceCubic::Build(const AnimationCurve& curve, float scale) {
    if (!IsCurveCompatible(curve)) return false;
    for (int i = 0; i < 4; ++i) piece0[i] = piece1[i] = 0.0f;
    split = 1.0f;
    const int n = curve.GetKeyCount();
    if (n == 1) {
        piece0[3] = piece1[3] = curve.GetKey(0).value;
    } else if (n >= 2) {
        SegmentCubic(curve.GetKey(0), curve.GetKey(1), piece0);
        if (n == 3) {
            SegmentCubic(curve.GetKey(1), curve.GetKey(2), piece1);
            split = curve.GetKey(1).time;
        } else {
            for (int i = 0; i < 4; ++i) piece1[i] = piece0[i];
        }
    }
    for (int i = 0; i < 4; ++i) {
        piece0[i] *= scale;
        piece1[i] *= scale;
    }
    return true;
}

void TwoPieceCubic::Integrate() {
    IntegratePiece(piece0);
    IntegratePiece(piece1);
}

void TwoPieceCubic::DoubleIntegrate() {
    float integrated[4] = {piece0[0], piece0[1], piece0[2], piece0[3]};
    IntegratePiece(integrated);
    splitIntegral = EvalIntegrated(integrated, split);
    DoubleIntegratePiece(piece0);
    DoubleIntegratePiece(piece1);
}

float TwoPieceCubic::EvaluateIntegrated(float t) const {
    const float before = t < split ? t : split;
    const float after = t - split > 0.0f ? t - split : 0.0f;
    return EvalIntegrated(piece0, before) + EvalIntegrated(piece1, after);
}

float TwoPieceCubic::EvaluateDoubleIntegrated(float t) const {
    const float before = t < split ? t : split;
    const float after = t - split > 0.0f ? t - split : 0.0f;
    return EvalDoubleIntegrated(piece0, before) + after * splitIntegral + EvalDoubleIntegrated(piece1, after);
}

MinMaxPair TwoPieceCubic::FindMinMaxIntegrated() const {
    MinMaxPair range;
    auto evaluate = [this](float t) { return EvaluateIntegrated(t); };
    IncludeIntegratedExtremes(piece0, 0.0f, split, range, evaluate);
    // The second piece's roots are relative to the split.
    float roots[3];
    const int n = SolveCubic(4.0f * piece1[0], 3.0f * piece1[1], 2.0f * piece1[2], piece1[3], roots);
    for (int i = 0; i < n; ++i) {
        const float t = roots[i] + split;
        if (t >= split && t <= 1.0f) range.Include(EvaluateIntegrated(t));
    }
    range.Include(EvaluateIntegrated(1.0f));
    return range;
}

MinMaxPair TwoPieceCubic::FindMinMaxDoubleIntegrated() const {
    MinMaxPair range;
    float t = 0.0f;
    for (int i = 0; i < 20; ++i) {
        t += 0.05f;
        range.Include(EvaluateDoubleIntegrated(t));
    }
    return range;
}

bool PiecewiseCubic::IsCurveCompatible(const AnimationCurve& curve) {
    const int n = curve.GetKeyCount();
    if (n == 0) return true;
    int pieces = n;
    if (curve.GetKey(n - 1).time != 1.0f) ++pieces;
    if (curve.GetKey(0).time == 0.0f) --pieces;
    return pieces < 9;
}

void PiecewiseCubic::Build(const AnimationCurve& curve, float scale) {
    *this = PiecewiseCubic();
    pieceCount = 1;
    endTimes[0] = 1.01f;
    const int n = curve.GetKeyCount();
    if (n == 0) return;
    if (n == 1) {
        pieces[0][3] = curve.GetKey(0).value * scale;
        return;
    }
    int k = 0;
    auto addConstant = [&](float value, float end) {
        if (k >= kMaxPieces) return;
        pieces[k][0] = pieces[k][1] = pieces[k][2] = 0.0f;
        pieces[k][3] = value;
        endTimes[k] = end;
        ++k;
    };
    if (curve.GetKey(0).time != 0.0f) addConstant(curve.GetKey(0).value, curve.GetKey(0).time);
    for (int i = 0; i + 1 < n && k < kMaxPieces; ++i, ++k) {
        SegmentCubic(curve.GetKey(i), curve.GetKey(i + 1), pieces[k]);
        endTimes[k] = curve.GetKey(i + 1).time;
    }
    if (curve.GetKey(n - 1).time != 1.0f) addConstant(curve.GetKey(n - 1).value, 1.0f);
    pieceCount = k;
    endTimes[k - 1] = 1.01f;
    for (int p = 0; p < k; ++p)
        for (int c = 0; c < 4; ++c) pieces[p][c] *= scale;
}

float PiecewiseCubic::Evaluate(float t) const {
    for (int k = 0; k < pieceCount; ++k)
        if (t <= endTimes[k]) return EvaluateCubic(pieces[k], t - PieceStart(k));
    return 1.0f;
}

void PiecewiseCubic::FillIntegralAtStart() {
    float sum = 0.0f;
    for (int k = 0; k < pieceCount; ++k) {
        integralAtStart[k] = sum;
        float length = endTimes[k] - PieceStart(k);
        if (length < 0.0f) length = 0.0f;
        float integrated[4] = {pieces[k][0], pieces[k][1], pieces[k][2], pieces[k][3]};
        IntegratePiece(integrated);
        sum += EvalIntegrated(integrated, length);
    }
}

void PiecewiseCubic::Integrate() {
    FillIntegralAtStart();
    for (int k = 0; k < pieceCount; ++k) IntegratePiece(pieces[k]);
}

void PiecewiseCubic::DoubleIntegrate() {
    FillIntegralAtStart();
    for (int k = 0; k < pieceCount; ++k) DoubleIntegratePiece(pieces[k]);
    float sum = 0.0f;
    for (int k = 0; k < pieceCount; ++k) {
        doubleIntegralAtStart[k] = sum;
        float length = endTimes[k] - PieceStart(k);
        if (length < 0.0f) length = 0.0f;
        sum += length * integralAtStart[k] + EvalDoubleIntegrated(pieces[k], length);
    }
}

float PiecewiseCubic::EvaluateIntegrated(float t) const {
    for (int k = 0; k < pieceCount; ++k)
        if (t <= endTimes[k]) return integralAtStart[k] + EvalIntegrated(pieces[k], t - PieceStart(k));
    return 1.0f;
}

float PiecewiseCubic::EvaluateDoubleIntegrated(float t) const {
    for (int k = 0; k < pieceCount; ++k)
        if (t <= endTimes[k]) {
            const float x = t - PieceStart(k);
            return doubleIntegralAtStart[k] + x * integralAtStart[k] + EvalDoubleIntegrated(pieces[k], x);
        }
    return 1.0f;
}

MinMaxPair PiecewiseCubic::FindMinMaxIntegrated() const {
    MinMaxPair range;
    auto evaluate = [this](float t) { return EvaluateIntegrated(t); };
    for (int k = 0; k < pieceCount; ++k) IncludeIntegratedExtremes(pieces[k], PieceStart(k), endTimes[k], range, evaluate);
    return range;
}

MinMaxPair PiecewiseCubic::FindMinMaxDoubleIntegrated() const {
    MinMaxPair range;
    float t = 0.0f;
    for (int i = 0; i < 20; ++i) {
        t += 0.05f;
        range.Include(EvaluateDoubleIntegrated(t));
    }
    return range;
}

namespace {

// The real roots of a x^2 + b x + c (a line when a is about 0): how many
// there are, written to roots.
int SolveQuadratic(float a, float b, float c, float* roots) {
    if (std::fabs(a) < 0.00001f) {
        if (std::fabs(b) > 0.00001f) {
            roots[0] = -c / b;
            return 1;
        }
        return 0;
    }
    const float disc = b * b - 4.0f * a * c;
    if (disc < 0.0f) return 0;
    const float sq = std::sqrt(disc);
    roots[0] = (-b + sq) / (2.0f * a);
    roots[1] = (-b - sq) / (2.0f * a);
    return 2;
}

}  // namespace

int SolveCubic(float a, float b, float c, float d, float roots[3]) {
    if (std::fabs(a) >= 0.0001f) {
        const double A = a, B = b, C = c, D = d;
        const double p = B / (3.0 * A);
        const double q = C / (3.0 * A) - p * p;
        const double r = D / (2.0 * A) + p * p * p - C * p / (2.0 * A);
        const double disc = q * q * q + r * r;
        double root;
        if (disc >= 0.0) {
            const double s = std::cbrt(std::sqrt(disc) - r);
            root = (s != 0.0 ? s - q / s : 0.0) - p;
        } else {
            const double m = std::sqrt(-q * q * q);
            const double m3 = std::cbrt(m);
            root = (m3 - q / m3) * std::cos(std::acos(-r / m) / 3.0) - p;
        }
        const float x0 = float(root);
        roots[0] = x0;
        const float qa = a;
        const float qb = x0 * a + b;
        const float qc = x0 * b + c + x0 * x0 * a;
        return 1 + SolveQuadratic(qa, qb, qc, roots + 1);
    }
    return SolveQuadratic(b, c, d, roots);
}
