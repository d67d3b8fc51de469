#pragma once
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleCurves.h"

// The once or twice integrated minimum and maximum forms of a curve, for the
// closed-form paths: copies of the optimized pair when the curve has one,
// else its polynomial pieces (callers check FitsPolynomialCurves first).
class IntegratedCurvePair {
public:
    IntegratedCurvePair(const MinMaxCurve& curve, bool twice) : m_Optimized(curve.isOptimized), m_Twice(twice) {
        if (m_Optimized) {
            m_FastMax = curve.optimizedMax;
            m_FastMin = curve.optimizedMin;
            if (twice) {
                m_FastMax.DoubleIntegrate();
                m_FastMin.DoubleIntegrate();
            } else {
                m_FastMax.Integrate();
                m_FastMin.Integrate();
            }
        } else {
            curve.BuildPolynomialCurves(m_PolyMax, m_PolyMin);
            if (twice) {
                m_PolyMax.DoubleIntegrate();
                m_PolyMin.DoubleIntegrate();
            } else {
                m_PolyMax.Integrate();
                m_PolyMin.Integrate();
            }
        }
    }
    float Max(float t) const { return Eval(m_FastMax, m_PolyMax, t); }
    float Min(float t) const { return Eval(m_FastMin, m_PolyMin, t); }
    float Blend(float t, float r) const { return (1.0f - r) * Min(t) + r * Max(t); }

private:
    float Eval(const TwoPieceCubic& fast, const PiecewiseCubic& poly, float t) const {
        if (m_Optimized) return m_Twice ? fast.EvaluateDoubleIntegrated(t) : fast.EvaluateIntegrated(t);
        return m_Twice ? poly.EvaluateDoubleIntegrated(t) : poly.EvaluateIntegrated(t);
    }
    bool m_Optimized;
    bool m_Twice;
    TwoPieceCubic m_FastMax, m_FastMin;
    PiecewiseCubic m_PolyMax, m_PolyMin;
};
